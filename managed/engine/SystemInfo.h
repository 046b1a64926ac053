#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
// TessalyEngine.SystemInfo: facts about the device, its operating system and its graphics, asked of the
// engine at every call.
class SystemInfo
{
public:
    SystemInfo() = delete;

    // "<name> <version>".
    static pravix::String* GetOperatingSystem();
    static int32_t GetOperatingSystemFamily();
    static int32_t GetGraphicsDeviceID();
    static pravix::String* GetGraphicsDeviceVersion();
    static int32_t GetGraphicsShaderLevel();
    static bool GetSupportsImageEffects();
    static pravix::String* GetDeviceName();
    static pravix::String* GetDeviceModel();
    // 1: a handheld device.
    static int32_t GetDeviceType();
};
} // namespace TessalyEngine
