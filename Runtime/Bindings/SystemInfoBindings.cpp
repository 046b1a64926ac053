#include "Runtime/Bindings/SystemInfoBindings.h"

#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

int32_t SystemInfoGraphicsDeviceID()
{
    return GraphicsCapsInstance()->deviceId;
}

ManagedObjectPtr SystemInfoGraphicsDeviceVersion()
{
    return ManagedStringNew(GraphicsCapsInstance()->deviceVersionString.c_str());
}

int32_t SystemInfoGraphicsShaderLevel()
{
    return GraphicsCapsInstance()->shaderLevel;
}

bool SystemInfoSupportsImageEffects()
{
    return SupportsImageEffects();
}

void RegisterSystemInfoBindings()
{
    pravix::RegisterInternalCall("TessalyEngine.SystemInfo::get_graphicsDeviceID",
                                 reinterpret_cast<const void*>(&SystemInfoGraphicsDeviceID));
    pravix::RegisterInternalCall("TessalyEngine.SystemInfo::get_graphicsDeviceVersion",
                                 reinterpret_cast<const void*>(&SystemInfoGraphicsDeviceVersion));
    pravix::RegisterInternalCall("TessalyEngine.SystemInfo::get_graphicsShaderLevel",
                                 reinterpret_cast<const void*>(&SystemInfoGraphicsShaderLevel));
    pravix::RegisterInternalCall("TessalyEngine.SystemInfo::get_supportsImageEffects",
                                 reinterpret_cast<const void*>(&SystemInfoSupportsImageEffects));
}
