#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

// Pixels moved between surfaces or out to the CPU. The worker swaps the client records for their
// concrete ones; null stays null.

void GfxDeviceClient::DiscardSurfaceContents(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    ClearSurfaceUsageMark(surface);
    EncodeDiscardSurfaceContents(surface);
}
