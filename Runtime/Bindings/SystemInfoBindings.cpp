#include "Runtime/Bindings/SystemInfoBindings.h"

#include <string>

#include "Runtime/Bindings/BindingPlatform.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Pravix/ApplicationQueries.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

int32_t SystemInfoGraphicsDeviceID()
{
    return GraphicsCapsInstance()->deviceId;
}

pravix::String* SystemInfoGraphicsDeviceVersion()
{
    return static_cast<pravix::String*>(ManagedStringNew(GraphicsCapsInstance()->deviceVersionString.c_str()));
}

int32_t SystemInfoGraphicsShaderLevel()
{
    return GraphicsCapsInstance()->shaderLevel;
}

bool SystemInfoSupportsImageEffects()
{
    return SupportsImageEffects();
}

namespace
{
pravix::String* NewString(const std::string& text)
{
    return pravix::String::FromUTF8(text.c_str(), text.size());
}
} // namespace

pravix::String* SystemInfoOperatingSystem()
{
    return NewString(GetBindingPlatform().GetOperatingSystem());
}

int32_t SystemInfoOperatingSystemFamily()
{
    return OperatingSystemFamilyCode();
}

pravix::String* SystemInfoDeviceName()
{
    return NewString(GetBindingPlatform().GetDeviceName());
}

pravix::String* SystemInfoDeviceModel()
{
    return NewString(GetBindingPlatform().GetDeviceModel());
}

int32_t SystemInfoDeviceType()
{
    return 1;
}

int32_t DeviceGetGeneration()
{
    return static_cast<int32_t>(DeviceGeneration());
}
