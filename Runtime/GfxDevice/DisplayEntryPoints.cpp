#include "Runtime/GfxDevice/DisplayEntryPoints.h"

#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

void EngineRecreateGLESSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxDevice* device = GfxDeviceInstance();
    if (!device || !color || !depth)
        return;
    if (const GfxSurfaceGlue* glue = GfxSurfaceGlueFor(device->GetRenderer()))
    {
        // The glue works on the concrete device and its records. Behind the threaded client the render
        // thread gives the device up meanwhile.
        const bool handOver = device != ExecutingGfxDeviceInstance();
        if (handOver)
            device->BindDeviceToCallingThread();
        glue->adoptBackBufferSurfaces(device->GetRealRenderSurface(color), device->GetRealRenderSurface(depth));
        if (handOver)
            device->UnbindDeviceFromCallingThread();
    }
    RenderTargetSetup setup{};
    setup.color[0] = color;
    setup.colorCount = 1;
    setup.depth = depth;
    setup.cubeFace = -1;
    device->SetRenderTargetsWithSelectors(setup);
    if (GraphicsCapsInstance()->takesBackBufferAfterTargetSet)
    {
        device->SetBackBufferSurfaces(color, depth);
        device->SetRenderTargetsWithSelectors(setup);
    }
}

bool EngineIsDisplayActive(int display)
{
    return display == 0;
}
