#include "Runtime/GfxDevice/metal/GfxDeviceMetalModule.h"

#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/MetalBuiltinPrograms.h"
#include "Runtime/GfxDevice/metal/MetalSurfaceFunctions.h"

namespace gfxdevicemetalmoduledetail
{
// The copy into the system surface samples this id, re-pointed at each source.
TextureID s_BlitTexture = 0;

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
    if (!device || !source || !color)
        return;
    const RenderSurfaceMetal* from = AsMetalSurface(source);
    std::shared_ptr<mtl::Texture> texture = from->resolveTexture ? from->resolveTexture : from->texture;
    if (s_BlitTexture == 0)
        s_BlitTexture = device->AllocateTextureId();
    device->RegisterTexture(s_BlitTexture, texture);
    if (BlitPrepare(Blit(), *device, AsMetalSurface(color)->texture))
        BlitDraw(Blit(), *device, s_BlitTexture);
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

TESSALY_MODULE_REGISTRATION(kGfxDeviceMetalModule, "tessaly_gfxdevice_metal", &RegisterGfxDeviceMetalModule, nullptr);
