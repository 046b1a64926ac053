#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"

#include "Runtime/GfxDevice/opengles/GLESSurfaceFunctions.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/SurfaceStorageGLES.h"
#include "Runtime/GfxDevice/opengles/TextureBlitterGLES.h"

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

RenderSurfaceBase* EngineGLESCreateRenderBufferSurface(RenderSurfaceBase* surface, bool isColor, GLuint texture,
                                                       GLuint renderbuffer, GLenum internalFormat,
                                                       const RenderSurfaceDesc& desc)
{
    GfxDeviceGLES* device = GetGLESDevice();
    if (!device)
        return surface;
    auto* record = static_cast<RenderSurfaceGLES*>(surface);
    const TextureID previous = record ? record->textureId : 0;
    record = CreateRenderbufferSurface(*device, record, isColor, kTexDim2D, previous, renderbuffer,
                                       static_cast<int32_t>(RowFromInternalFormat(internalFormat)), 0, desc);
    record->textureId = RegisterPlatformTexture(*device, record, texture);
    return record;
}

bool EngineGLESReadbackSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint8_t* rgba)
{
    GfxDeviceGLES* device = GetGLESDevice();
    if (!device || !color || !rgba)
        return false;
    const RenderTargetSetup previous = device->ActiveTargets();
    device->SetRenderTargets(SingleTargetSetup(color, depth, kLoadActionLoad));
    const bool read = device->ReadbackPixels(0, 0, color->width, color->height, rgba);
    device->SetRenderTargets(previous);
    return read;
}

void EngineGLESCreateBackbufferBlit()
{
    if (GfxDeviceGLES* device = GetGLESDevice())
        SharedTextureBlitter(*device);
}

void EngineGLESReleaseBackbufferBlit()
{
    if (GfxDeviceGLES* device = GetGLESDevice())
        DestroySharedTextureBlitter(*device);
}

GfxDeviceStats EngineGLESFrameStats()
{
    const GfxDeviceGLES* device = GetGLESDevice();
    return device ? device->GetFrameStats() : GfxDeviceStats();
}

void EngineGLESDiscardDraws(bool discard)
{
    if (GfxDeviceGLES* device = GetGLESDevice())
        device->GL().SetDrawsDiscarded(discard);
}

uint64_t EngineGLESUndrawnReadbacks()
{
    const GfxDeviceGLES* device = GetGLESDevice();
    return device ? device->UndrawnReadbacks() : 0;
}
