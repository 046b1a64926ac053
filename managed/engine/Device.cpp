#include "managed/engine/Device.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/DeviceCalls.h"

ENGINE_CLASS_NAMED(TessalyEngine::iOS::Device, pravix::Object, "TessalyEngine.iOS", "Device")
{
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
}

namespace TessalyEngine::iOS
{
int32_t Device::GetGeneration()
{
    return InternalCalls::DeviceGetGeneration();
}
} // namespace TessalyEngine::iOS
