#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Services/ColorSpaceService.h"

namespace
{
const GfxSurfaceGlue* s_Glues[3] = {};

const GfxSurfaceGlue** GlueSlot(GfxDeviceRenderer renderer)
{
    switch (renderer)
    {
    case kGfxRendererOpenGLES20:
        return &s_Glues[0];
    case kGfxRendererOpenGLES3x:
        return &s_Glues[1];
    case kGfxRendererMetal:
        return &s_Glues[2];
    default:
        return nullptr;
    }
}

void ResetToEmpty(GfxDevice* device, RenderSurfaceBase& surface, bool isColor, const RenderSurfaceDesc& desc)
{
    if (surface.textureId != 0 && device)
        device->DeleteTexture(surface.textureId);
    surface.textureId = 0;
    surface.depth = 0;
    surface.loadAction = 0;
    surface.storeAction = 0;
    surface.width = desc.width;
    surface.height = desc.height;
    surface.samples = 1;
    surface.flags = kSurfaceCreateNoStorage;
    surface.dimension = kTexDim2D;
    surface.isColor = isColor ? 1 : 0;
    surface.isBackBuffer = desc.backBuffer != 0 ? 1 : 0;
}

const GfxSurfaceGlue* SelectedAPIGlue()
{
    return GfxSurfaceGlueFor(RendererForRenderingAPI(SelectedRenderingAPI()));
}
} // namespace

int EngineQualityAntiAliasing(int defaultValue)
{
    const DisplaySurfaceSettings* settings = GetDisplaySurfaceSettings();
    const int value = settings && settings->HasQualitySettings() ? settings->QualityAntiAliasing() : defaultValue;
    return value < 0 ? 0 : value > 4 ? 4 : value;
}

bool EngineUsesLinearColorSpace()
{
    return ActiveColorSpaceSetting() == 1;
}

bool EngineDisableDepthAndStencilBuffers()
{
    const DisplaySurfaceSettings* settings = GetDisplaySurfaceSettings();
    return settings && settings->DisableDepthAndStencilBuffers();
}

void RegisterGfxSurfaceGlue(GfxDeviceRenderer renderer, const GfxSurfaceGlue* glue)
{
    if (const GfxSurfaceGlue** slot = GlueSlot(renderer))
        *slot = glue;
}

const GfxSurfaceGlue* GfxSurfaceGlueFor(GfxDeviceRenderer renderer)
{
    const GfxSurfaceGlue** slot = GlueSlot(renderer);
    return slot ? *slot : nullptr;
}

RenderSurfaceBase* EngineInitRenderSurface(RenderSurfaceBase* surface, bool isColor, const RenderSurfaceDesc& desc)
{
    if (!surface)
    {
        const GfxSurfaceGlue* glue = SelectedAPIGlue();
        return glue ? glue->createEmptyRenderSurface(isColor, desc) : nullptr;
    }
    // The render thread behind the threaded client (the shell's frame callbacks) resets the concrete
    // record only: the client's record is the main thread's.
    GfxDevice* main = GfxDeviceInstance();
    GfxDevice* executing = ExecutingGfxDeviceInstance();
    if (main && main != executing && IsExecutingDeviceThread())
    {
        if (RenderSurfaceBase* real = main->GetRealRenderSurface(surface))
            ResetToEmpty(executing, *real, isColor, desc);
        return surface;
    }
    ResetToEmpty(main, *surface, isColor, desc);
    return surface;
}

void EngineDestroyRenderSurface(RenderSurfaceBase* surface)
{
    GfxDevice* executing = ExecutingGfxDeviceInstance();
    GfxDevice* main = GfxDeviceInstance();
    if (!executing || !main)
    {
        // The device went first (process teardown): the record is plain memory of the device's label.
        TESSALY_FREE(kMemGfxDevice, surface);
        return;
    }
    // Through the main device: behind the threaded client the render thread deletes the texture.
    if (surface->textureId != 0)
        main->DeleteTexture(surface->textureId);
    main->DeallocRenderSurface(surface);
}

void EngineBlitToSystemSurface(RenderSurfaceBase* source, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxDevice* main = GfxDeviceInstance();
    if (!main || !source)
        return;
    source = main->GetRealRenderSurface(source);
    color = main->GetRealRenderSurface(color);
    depth = main->GetRealRenderSurface(depth);
    if (const GfxSurfaceGlue* glue = SelectedAPIGlue())
        glue->blitToSystemSurface(source, color, depth);
}

void EngineSetBackbufferSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    const RenderTargetSetup setup = SingleTargetSetup(color, depth, kLoadActionLoad);
    if (const GfxSurfaceGlue* glue = SelectedAPIGlue())
        glue->setBackbufferSurface(setup);
}
