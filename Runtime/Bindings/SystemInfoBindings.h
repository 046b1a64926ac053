#pragma once
#include <cstdint>

#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

// TessalyEngine.SystemInfo's graphics properties, read from the capabilities record at every call.
int32_t SystemInfoGraphicsDeviceID();
ManagedObjectPtr SystemInfoGraphicsDeviceVersion();
int32_t SystemInfoGraphicsShaderLevel();
bool SystemInfoSupportsImageEffects();

void RegisterSystemInfoBindings();
