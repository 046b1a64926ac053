#include "managed/engine/SystemInfo.h"

#include "managed/engine/InternalCalls/SystemInfoDeviceCalls.h"
#include "managed/engine/InternalCalls/SystemInfoGraphicsCalls.h"

namespace TessalyEngine
{
pravix::String* SystemInfo::GetOperatingSystem()
{
    return InternalCalls::SystemInfoOperatingSystem();
}

int32_t SystemInfo::GetOperatingSystemFamily()
{
    return InternalCalls::SystemInfoOperatingSystemFamily();
}

int32_t SystemInfo::GetGraphicsDeviceID()
{
    return InternalCalls::SystemInfoGraphicsDeviceID();
}

pravix::String* SystemInfo::GetGraphicsDeviceVersion()
{
    return InternalCalls::SystemInfoGraphicsDeviceVersion();
}

int32_t SystemInfo::GetGraphicsShaderLevel()
{
    return InternalCalls::SystemInfoGraphicsShaderLevel();
}

bool SystemInfo::GetSupportsImageEffects()
{
    return InternalCalls::SystemInfoSupportsImageEffects();
}

pravix::String* SystemInfo::GetDeviceName()
{
    return InternalCalls::SystemInfoDeviceName();
}

pravix::String* SystemInfo::GetDeviceModel()
{
    return InternalCalls::SystemInfoDeviceModel();
}

int32_t SystemInfo::GetDeviceType()
{
    return InternalCalls::SystemInfoDeviceType();
}
} // namespace TessalyEngine
