#include "Runtime/GfxDevice/DisplayEntryPoints.h"

#include "Runtime/GfxDevice/opengles/GLESSurfaceFunctions.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

bool EngineGLESHasExtension(const char* name)
{
    return GLESHasExtension(name);
}

void EngineGLESCreateRenderSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth, int samples)
{
    if (GfxDeviceGLES* device = GetGLESDevice())
        device->CreateRenderSurface(color, depth, samples);
}

void EngineGLESBindFramebuffer(int target, GLuint framebuffer)
{
    if (GfxDeviceGLES* device = GetGLESDevice())
        device->BindFramebuffer(target, framebuffer);
}

void EngineRecreateGLESSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxDevice* device = ExecutingGfxDeviceInstance();
    if (!device || !color || !depth)
        return;
    if (device->GetRenderer() == kGfxRendererMetal)
        device->SetBackBufferSurfaces(color, depth);
    else if (GfxDeviceGLES* gles = GetGLESDevice())
    {
        if (gles->FramebufferForSurfaces(color, depth) == 0)
            gles->CreateRenderSurface(color, depth, color->samples);
        gles->SetBackBufferSurfaces(color, depth);
    }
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
