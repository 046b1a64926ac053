#include "Runtime/GfxDevice/GfxDeviceLoopSteps.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace gfxdeviceloopstepsdetail
{
void ResetDeviceStatsForMode(GfxPresentMode presentMode)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device != nullptr && device->GetPresentMode() == presentMode)
        device->ResetFrameStats();
}
} // namespace gfxdeviceloopstepsdetail

void DeviceStatsResetEarlyStep()
{
    gfxdeviceloopstepsdetail::ResetDeviceStatsForMode(kPresentEarly);
}

void DeviceStatsResetStep()
{
    gfxdeviceloopstepsdetail::ResetDeviceStatsForMode(kPresentAtFrameEnd);
}
