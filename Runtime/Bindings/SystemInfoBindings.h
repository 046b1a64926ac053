#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

// TessalyEngine.SystemInfo's graphics properties, read from the capabilities record at every call.
int32_t SystemInfoGraphicsDeviceID();
pravix::String* SystemInfoGraphicsDeviceVersion();
int32_t SystemInfoGraphicsShaderLevel();
bool SystemInfoSupportsImageEffects();

// The device and its operating system, from the platform; empty texts without one.
pravix::String* SystemInfoOperatingSystem();
int32_t SystemInfoOperatingSystemFamily();
pravix::String* SystemInfoDeviceName();
pravix::String* SystemInfoDeviceModel();
// 1: a handheld device.
int32_t SystemInfoDeviceType();

// TessalyEngine.iOS.Device's generation: the platform's code, passed through unchanged.
int32_t DeviceGetGeneration();
