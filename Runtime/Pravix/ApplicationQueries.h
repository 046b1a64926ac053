#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

// Fixed answers that describe this player to managed code and to the analytics and hardware-statistics
// reports. Any thread.

// The runtime platform number of this player (iPhone).
int32_t RuntimePlatformCode();
// The platform numbers of the web players.
bool IsWebPlayerPlatform(int32_t platformCode);
int32_t OperatingSystemFamilyCode();
// Bits 1 and 2 of the sensor word of the hardware statistics.
bool SensorCapabilityA();
bool SensorCapabilityB();
// The two-letter code of the engine's system-language number; empty for a number without one.
EngineString SystemLanguageCode(int32_t language);
