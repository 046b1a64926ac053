#include "managed/engine/Device.h"

#include "managed/engine/InternalCalls/DeviceCalls.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::iOS::Device, pravix::Object, "TessalyEngine.dll", "TessalyEngine.iOS", "Device")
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
