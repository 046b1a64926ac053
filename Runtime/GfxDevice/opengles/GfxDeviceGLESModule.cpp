#include "Runtime/GfxDevice/opengles/GfxDeviceGLESModule.h"

#include "Runtime/GfxDevice/BlitTextureService.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLESSurfaceFunctions.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureBlitterGLES.h"

namespace gfxdeviceglesmoduledetail
{
void BlitToSystemSurface(RenderSurfaceBase* source, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxDeviceGLES* device = GetGLESDevice();
    BlitTextureService* blit = GetBlitTextureService();
    if (!device || !blit)
        return;
    const TextureRecordGLES* sourceEntry = device->FindTextureRecord(source->textureId);
    if (!sourceEntry)
        return;
    const TextureID texture =
        blit->AttachBlitSource(*device, *source, reinterpret_cast<void*>(uintptr_t(sourceEntry->name)));
    if (texture == 0)
        return;

    const RenderTargetSetup setup = SingleTargetSetup(color, depth, kLoadActionDontCare);
    ExecutingGfxDeviceInstance()->SetRenderTargetsWithSelectors(setup);
    const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    device->ClearTarget(kClearColor, clear, 1.0f, 0);
    SharedTextureBlitter(*device).Blit(*device, texture);
}

void SetBackbufferSurface(const RenderTargetSetup& setup)
{
    if (GfxDeviceGLES* device = GetGLESDevice())
        device->ActivateTargets(setup);
}

void AdoptBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxDeviceGLES* device = GetGLESDevice();
    if (!device)
        return;
    if (device->FramebufferForSurfaces(color, depth) == 0)
        device->CreateRenderSurface(color, depth, color->samples);
    device->SetBackBufferSurfaces(color, depth);
}

const GfxSurfaceGlue kGlue = {&GLESCreateEmptyRenderSurface, &BlitToSystemSurface, &SetBackbufferSurface,
                              &AdoptBackBufferSurfaces};

EngineString CheckRequirements(GfxDeviceRenderer renderer)
{
    return CheckGLESRequirements(renderer, *GraphicsCapsInstance(), GetGraphicsCapsGLES());
}
} // namespace gfxdeviceglesmoduledetail

void RegisterGfxDeviceGLESModule()
{
    RegisterGpuProgramFactory(kGpuProgramFamilyGLSL, &CreateGlslGpuProgramGLES);
    for (GfxDeviceRenderer renderer : {kGfxRendererOpenGLES20, kGfxRendererOpenGLES3x})
    {
        RegisterGfxDeviceFactory(renderer, &CreateGLESDevice);
        RegisterGfxSurfaceGlue(renderer, &gfxdeviceglesmoduledetail::kGlue);
    }
    for (GfxDeviceRenderer renderer : {kGfxRendererOpenGLES20, kGfxRendererOpenGLES3x, kGfxRendererOpenGLCore})
        RegisterGraphicsRequirementCheck(renderer, &gfxdeviceglesmoduledetail::CheckRequirements);
}

TESSALY_MODULE_REGISTRATION(tessaly_gfxdevice_gles, &RegisterGfxDeviceGLESModule, nullptr);
