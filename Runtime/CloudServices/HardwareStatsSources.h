#pragma once
#include "Runtime/CloudServices/HardwareStats.h"

namespace TessalyEngine::CloudWebService
{
// The report's values from the device, the graphics capabilities and device, the screen and the settings.
// The cloud user id is left to the caller, which holds the user defaults. No stereo display device exists
// here, so the VR names stay empty; the motion sensors and touch pressure are not available.
HardwareStatsValues CollectHardwareStatsValues();
// The running system's processor architecture name, "UNKNOWN" when it reports none.
EngineString ProcessorArchitecture();
} // namespace TessalyEngine::CloudWebService
