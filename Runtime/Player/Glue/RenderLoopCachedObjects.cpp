#include "Runtime/Player/Glue/RenderLoopCachedObjects.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace renderloopcachedobjects
{
RenderLoopCacheRelease s_Release = nullptr;
} // namespace renderloopcachedobjects

void SetRenderLoopCacheRelease(RenderLoopCacheRelease release)
{
    renderloopcachedobjects::s_Release = release;
}

RenderLoopCacheRelease GetRenderLoopCacheRelease()
{
    return renderloopcachedobjects::s_Release;
}

void ReleaseRenderLoopCachedObjects()
{
    GfxDevice* device = GfxDeviceInstance();
    if (device != nullptr && renderloopcachedobjects::s_Release != nullptr)
        renderloopcachedobjects::s_Release(*device);
}
