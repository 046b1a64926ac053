#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

// TessalyEngine.SystemInfo's graphics properties, read from the capabilities record at every call.
int32_t SystemInfoGraphicsDeviceID();
pravix::String* SystemInfoGraphicsDeviceVersion();
int32_t SystemInfoGraphicsShaderLevel();
bool SystemInfoSupportsImageEffects();
