#include "Runtime/GfxDevice/metal/GfxDeviceMetalModule.h"

#include "Runtime/GfxDevice/BlitTextureService.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/MetalBuiltinPrograms.h"
#include "Runtime/GfxDevice/metal/MetalSurfaceFunctions.h"

namespace gfxdevicemetalmoduledetail
{
BlitProgramSet& Blit()
{
    static BlitProgramSet set;
    return set;
}

RenderSurfaceBase* CreateEmptyForGlue(bool isColor, const RenderSurfaceDesc& desc)
{
    return MetalCreateEmptyRenderSurface(isColor, desc);
}

void BlitToSystemSurface(RenderSurfaceBase* source, RenderSurfaceBase* color, RenderSurfaceBase* /*depth*/)
{
    GfxDeviceMetal* device = GetExecutingMetalDevice();
    BlitTextureService* blit = GetBlitTextureService();
    if (!device || !blit || !source || !color)
        return;
    const RenderSurfaceMetal* from = AsMetalSurface(source);
    mtl::Texture* texture = from->resolveTexture ? from->resolveTexture.get() : from->texture.get();
    const TextureID blitTexture = blit->AttachBlitSource(*device, *source, texture);
    if (blitTexture == 0)
        return;
    if (BlitPrepare(Blit(), *device, AsMetalSurface(color)->texture))
        BlitDraw(Blit(), *device, blitTexture);
}

void SetBackbufferSurface(const RenderTargetSetup& setup)
{
    if (GfxDeviceMetal* device = GetExecutingMetalDevice())
        device->SetRenderTargets(setup);
}

void AdoptBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (GfxDeviceMetal* device = GetExecutingMetalDevice())
        device->SetBackBufferSurfaces(color, depth);
}

const GfxSurfaceGlue kGlue = {&CreateEmptyForGlue, &BlitToSystemSurface, &SetBackbufferSurface,
                              &AdoptBackBufferSurfaces};
} // namespace gfxdevicemetalmoduledetail

void RegisterGfxDeviceMetalModule()
{
    RegisterGfxDeviceFactory(kGfxRendererMetal, &CreateMetalGfxDevice);
    RegisterGpuProgramFactory(kGpuProgramFamilyMetal, &CreateMetalGpuProgram);
    RegisterGfxSurfaceGlue(kGfxRendererMetal, &gfxdevicemetalmoduledetail::kGlue);
}

TESSALY_MODULE_REGISTRATION(tessaly_gfxdevice_metal, &RegisterGfxDeviceMetalModule, nullptr);
