#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.SystemInfo, the device and operating-system facts (the graphics facts sit in the main list).
#define TESSALY_SYSTEM_INFO_DEVICE_INTERNAL_CALLS(X)                                                                   \
    X(SystemInfoOperatingSystem, "TessalyEngine.SystemInfo", "get_operatingSystem", "()", pravix::String*())           \
    X(SystemInfoOperatingSystemFamily, "TessalyEngine.SystemInfo", "get_operatingSystemFamily", "()", int32_t())       \
    X(SystemInfoDeviceName, "TessalyEngine.SystemInfo", "get_deviceName", "()", pravix::String*())                     \
    X(SystemInfoDeviceModel, "TessalyEngine.SystemInfo", "get_deviceModel", "()", pravix::String*())                   \
    X(SystemInfoDeviceType, "TessalyEngine.SystemInfo", "get_deviceType", "()", int32_t())

namespace TessalyEngine::InternalCalls
{
TESSALY_SYSTEM_INFO_DEVICE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
