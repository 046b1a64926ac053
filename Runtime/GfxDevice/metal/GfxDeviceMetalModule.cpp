#include "Runtime/GfxDevice/metal/GfxDeviceMetalModule.h"

#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalCopyPipeline.h"
#include "Runtime/GfxDevice/metal/MetalSurfaceFunctions.h"

namespace gfxdevicemetalmoduledetail
{
// The copy into the system surface samples this id, re-pointed at each source.
TextureID s_BlitTexture = 0;

RenderSurfaceBase* CreateEmptyForGlue(bool isColor, const RenderSurfaceDesc& desc)
{
    return MetalCreateEmptyRenderSurface(isColor, desc);
}

void BlitToSystemSurface(RenderSurfaceBase* source, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxDeviceMetal* device = GetExecutingMetalDevice();
    if (!device || !source)
        return;
    // The resolve texture when the source has one, else its own.
    std::shared_ptr<mtl::Texture> texture = device->SecondTextureOf(source);
    if (!texture)
        texture = device->TextureOf(source);
    if (s_BlitTexture == 0)
        s_BlitTexture = device->AllocateTextureId();
    device->BindTexture(s_BlitTexture, texture);

    const RenderTargetSetup setup = SingleTargetSetup(color, depth, kLoadActionDontCare);
    device->SetRenderTargetsWithSelectors(setup);
    MetalCopyResources& resources = MetalCopyResourcesInstance();
    MetalCopyPipelinePrepare(resources, color);
    MetalCopyPipelineDraw(resources, *device, s_BlitTexture);
}

void SetBackbufferSurface(const RenderTargetSetup& setup)
{
    MetalSetRenderTargetsDirect(setup);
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
    RegisterGfxSurfaceGlue(kGfxRendererMetal, &gfxdevicemetalmoduledetail::kGlue);
}
