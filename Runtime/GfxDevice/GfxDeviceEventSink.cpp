#include "Runtime/GfxDevice/GfxDeviceEventSink.h"

#include "Runtime/GfxDevice/GraphicsCallbackLists.h"

namespace
{
GfxDeviceEventSink s_DeviceEventSink = nullptr;
}

void RegisterGfxDeviceEventSink(GfxDeviceEventSink sink)
{
    s_DeviceEventSink = sink;
}

void NotifyGfxDeviceEvent(void* nativeDevice, GfxDeviceRenderer renderer, GraphicsDeviceEventType event)
{
    if (s_DeviceEventSink != nullptr)
        s_DeviceEventSink(nativeDevice, static_cast<int32_t>(renderer), event);
    // A new device holds none of what earlier devices were given.
    if (event == kGraphicsDeviceInitialize)
    {
        GraphicsCallbackLists::Get().recreateDeviceResources.Invoke();
        GraphicsCallbackLists::Get().flushDependentCaches.Invoke();
    }
}
