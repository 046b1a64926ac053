#include "Runtime/GfxDevice/DisplayEntryPoints.h"

#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"

void EngineRecreateGLESSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxDevice* device = ExecutingGfxDeviceInstance();
    if (!device || !color || !depth)
        return;
    if (const GfxSurfaceGlue* glue = GfxSurfaceGlueFor(device->GetRenderer()))
        glue->adoptBackBufferSurfaces(color, depth);
    RenderTargetSetup setup{};
    setup.color[0] = color;
    setup.colorCount = 1;
    setup.depth = depth;
    setup.cubeFace = -1;
    device->SetRenderTargetsWithSelectors(setup);
    if (device->GetRenderer() == kGfxRendererMetal)
    {
        device->SetBackBufferSurfaces(color, depth);
        device->SetRenderTargetsWithSelectors(setup);
    }
}

bool EngineIsDisplayActive(int display)
{
    return display == 0;
}
