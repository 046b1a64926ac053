#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderingAPISelection.h"

// Makes the process's rendering-API selection what a shell whose device offers only `api` would
// choose: `api` itself, or none for a code no shell tries. Tests end with kRenderingAPINone.
inline void SelectRenderingAPIForTest(TessalyRenderingAPI api)
{
    class AnyAPIProbe : public RenderingAPIProbe
    {
    public:
        bool CreateOpenGLESContext(TessalyRenderingAPI) override { return true; }
        bool CreateMetalDevice() override { return true; }
    } probe;
    GetRenderingAPISelection() = RenderingAPISelection();
    GetRenderingAPISelection().Select(&api, 1, &probe);
}

// A test's own device class as the process's device, chosen for that API and made for its renderer;
// null when it cannot be made.
template <class Device> Device* InstallTestDevice(TessalyRenderingAPI api, GfxDeviceRenderer renderer)
{
    SelectRenderingAPIForTest(api);
    RegisterGfxDeviceFactory(renderer, [](GfxDeviceRenderer r) -> GfxDevice* { return new Device(r); });
    return static_cast<Device*>(CreateGfxDevice(0));
}

// The device destroyed, its factory and the API choice forgotten.
inline void RemoveTestDevice(GfxDeviceRenderer renderer)
{
    DestroyGfxDevice();
    RegisterGfxDeviceFactory(renderer, nullptr);
    SelectRenderingAPIForTest(kRenderingAPINone);
}
