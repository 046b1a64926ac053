#include "Runtime/GfxDevice/metal/tests/MetalTestDevice.h"

#include <gtest/gtest.h>

#include "Platform/Metal/Device.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetalExports.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetalModule.h"

namespace metaltest
{
namespace
{
// The shell's number for Metal, which the device interface maps to its renderer.
constexpr int kMetalRenderingAPI = 4;
} // namespace

void EnsureMetalDevice()
{
    static bool s_Ready = false;
    if (s_Ready)
        return;
    s_Ready = true;
    RegisterGfxDeviceMetalModule();
    SetMetalDeviceProvider(&mtl::Device::CreateSystemDefaultDevice);
    RegisterSelectedRenderingAPIQuery([] { return kMetalRenderingAPI; });
    ASSERT_NE(CreateGfxDevice(0), nullptr);
}
} // namespace metaltest
