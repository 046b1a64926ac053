#include "Runtime/Bindings/SystemInfoBindings.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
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
