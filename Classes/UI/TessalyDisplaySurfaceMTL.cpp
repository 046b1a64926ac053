#include "Classes/UI/TessalyDisplaySurfaceMTL.h"

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/DisplaySurfaceBackend.h"
#include "Classes/Display/Screenshot.h"
#include "Classes/Input/RenderPluginDelegate.h"
#include "Classes/UI/GameViewHost.h"
#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/CommandQueue.h"
#include "Platform/Metal/Device.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/iOS/UIKit/View.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetalExports.h"

namespace
{
bool s_MultisamplingSupported = false;

mtl::PixelFormat ColorFormatFor(const TessalyDisplaySurfaceMTL* s)
{
    return s->srgb ? mtl::PixelFormat::kBGRA8Unorm_sRGB : mtl::PixelFormat::kBGRA8Unorm;
}

RenderSurfaceDesc SystemDesc(const TessalyDisplaySurfaceMTL* s)
{
    return {int32_t(s->systemWidth), int32_t(s->systemHeight), 1, 1, 1};
}

RenderSurfaceDesc TargetDesc(const TessalyDisplaySurfaceMTL* s)
{
    return {int32_t(s->targetWidth), int32_t(s->targetHeight), 1, s->msaaSamples, 1};
}

// A texture of the target size; multisample ones fall back to 4 samples where the device declines.
std::shared_ptr<mtl::Texture> MakeTargetTexture(const TessalyDisplaySurfaceMTL* s, mtl::PixelFormat format,
                                                bool multisample)
{
    mtl::TextureDescriptor descriptor =
        mtl::TextureDescriptor::Texture2D(format, s->targetWidth, s->targetHeight, false);
    descriptor.usage = mtl::kTextureUsageRenderTarget | mtl::kTextureUsageShaderRead;
    if (multisample)
    {
        descriptor.textureType = mtl::TextureType::k2DMultisample;
        descriptor.sampleCount = uint32_t(s->msaaSamples);
        if (!DeviceSupportsSampleCount(*s->device, descriptor.sampleCount))
            descriptor.sampleCount = 4;
    }
    return s->device->NewTexture(descriptor);
}

TessalyDisplaySurfaceMTL* AsMTL(TessalyDisplaySurfaceBase* surface)
{
    return static_cast<TessalyDisplaySurfaceMTL*>(surface);
}

std::shared_ptr<mtl::Device> HostMetalDevice()
{
    return GetGameViewHost() ? GetGameViewHost()->MetalDevice() : nullptr;
}

// The main display's screen size in pixels, which the device prints when it is created.
void MainScreenSize(unsigned* width, unsigned* height)
{
    const DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    const ios::Size size = main != nullptr ? main->screenSize() : ios::Size{};
    *width = static_cast<unsigned>(size.width);
    *height = static_cast<unsigned>(size.height);
}

TessalyDisplaySurfaceBase* CreateRecord(DisplayConnection& connection)
{
    auto* record = new TessalyDisplaySurfaceMTL{};
    if (connection.view())
        record->layer = dynamic_cast<mtl::MetalLayer*>(&connection.view()->GetLayer());
    record->device = HostMetalDevice();
    if (record->device)
        record->commandQueue = record->device->NewCommandQueue();
    return record;
}

void DestroyRecord(TessalyDisplaySurfaceBase* surface)
{
    delete AsMTL(surface);
}

bool HasSystemSurface(const TessalyDisplaySurfaceBase* surface)
{
    return static_cast<const TessalyDisplaySurfaceMTL*>(surface)->systemColorTexture != nullptr;
}

bool IsSetUp(const TessalyDisplaySurfaceBase* surface)
{
    return static_cast<const TessalyDisplaySurfaceMTL*>(surface)->layer != nullptr;
}

template <void (*Step)(TessalyDisplaySurfaceMTL*)> void Adapt(TessalyDisplaySurfaceBase* surface)
{
    Step(AsMTL(surface));
}

const DisplaySurfaceBackend kMetalBackend = {
    &CreateRecord,
    &DestroyRecord,
    &HasSystemSurface,
    &IsSetUp,
    &MetalMultisamplingSupported,
    &Adapt<SetupSystemSurfaceMTL>,
    &Adapt<ReleaseSystemSurfaceMTL>,
    &Adapt<SetupTargetSurfaceMTL>,
    &Adapt<ReleaseTargetSurfaceMTL>,
    &Adapt<SetupDepthBufferMTL>,
    &Adapt<ReleaseDepthBufferMTL>,
    &Adapt<SetupEngineSurfacesMTL>,
    &Adapt<ReleaseEngineSurfacesMTL>,
    &Adapt<PreparePresentMTL>,
    &Adapt<PresentSurfaceMTL>,
    &Adapt<BeginFrameMTL>,
    &Adapt<EndFrameMTL>,
};

void MainDisplaySurfaces(RenderSurfaceBase** color, RenderSurfaceBase** depth)
{
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    const TessalyDisplaySurfaceBase* surface = main ? main->surface() : nullptr;
    *color = surface ? surface->engineColorBuffer : nullptr;
    *depth = surface ? surface->engineDepthBuffer : nullptr;
}

void PresentThroughShell()
{
    if (GameViewHost* host = GetGameViewHost())
        host->PresentFrame();
}

void EndFrameRendering()
{
    DisplayManager::Instance().endFrameRendering();
}

// The frame on screen is the texture of the last presented drawable; the pool never hands it out
// while it shows, so it can be read here.
bool ReadPresentedFrame(const DisplayConnection& display, int& width, int& height, std::vector<uint8_t>& rgba)
{
    const auto* surface = static_cast<const TessalyDisplaySurfaceMTL*>(display.surfaceMTL());
    const auto texture = surface && surface->layer ? surface->layer->PresentedTexture() : nullptr;
    if (!texture)
        return false;
    rgba = mtl::CopyPixelsAsRGBA8(*texture);
    width = int(texture->Width());
    height = int(texture->Height());
    return !rgba.empty();
}

const MetalPlatformTable kPlatformTable = {&DisplayManagerStartFrameRendering, &MainDisplaySurfaces,
                                           &PresentThroughShell, &EndFrameRendering};
} // namespace

void InitRenderingMTL()
{
    s_MultisamplingSupported = true;
}

bool MetalMultisamplingSupported()
{
    return s_MultisamplingSupported;
}

bool DeviceSupportsSampleCount(const mtl::Device& device, uint32_t count)
{
    return device.SupportsTextureSampleCount(count);
}

void SetupSystemSurfaceMTL(TessalyDisplaySurfaceMTL* s)
{
    s->systemColorTexture.reset();
    if (!s->layer)
        return;
    s->layer->SetPresentsWithTransaction(false);
    s->layer->SetDrawsAsynchronously(true);
    s->layer->SetBackgroundColor({0.0, 0.0, 0.0, 1.0});
    s->layer->SetDevice(s->device);
    s->layer->SetPixelFormat(ColorFormatFor(s));
    s->layer->SetFramebufferOnly(false);
    s->colorFormat = static_cast<uint32_t>(ColorFormatFor(s));
}

void ReleaseSystemSurfaceMTL(TessalyDisplaySurfaceMTL* s)
{
    s->systemColorTexture.reset();
}

void SetupTargetSurfaceMTL(TessalyDisplaySurfaceMTL* s)
{
    ReleaseTargetSurfaceMTL(s);
    if (!s->device)
        return;
    // Video texture caches are not available here: a record that asks for one renders into a plain
    // texture of the same size instead.
    if (s->targetWidth != s->systemWidth || s->targetHeight != s->systemHeight || s->useCVTextureCache)
    {
        s->targetColorRT = MakeTargetTexture(s, ColorFormatFor(s), false);
        if (s->targetColorRT)
            s->targetColorRT->SetLabel("targetColorRT");
    }
    if (s->msaaSamples > 1)
    {
        s->targetAAColorRT = MakeTargetTexture(s, ColorFormatFor(s), true);
        if (s->targetAAColorRT)
            s->targetAAColorRT->SetLabel("targetAAColorRT");
    }
}

void ReleaseTargetSurfaceMTL(TessalyDisplaySurfaceMTL* s)
{
    s->targetColorRT.reset();
    s->targetAAColorRT.reset();
    s->cvTextureCacheTexture = nullptr;
    s->cvPixelBuffer = nullptr;
    s->cvTextureCache = nullptr;
}

void SetupDepthBufferMTL(TessalyDisplaySurfaceMTL* s)
{
    ReleaseDepthBufferMTL(s);
    if (!s->device)
        return;
    const bool multisample = s->msaaSamples > 1;
    s->depthTexture = MakeTargetTexture(s, mtl::PixelFormat::kDepth32Float, multisample);
    s->stencilTexture = MakeTargetTexture(s, mtl::PixelFormat::kStencil8, multisample);
}

void ReleaseDepthBufferMTL(TessalyDisplaySurfaceMTL* s)
{
    s->depthTexture.reset();
    s->stencilTexture.reset();
}

void SetupEngineSurfacesMTL(TessalyDisplaySurfaceMTL* s)
{
    const RenderSurfaceDesc system = SystemDesc(s);
    const RenderSurfaceDesc target = TargetDesc(s);
    if (s->targetAAColorRT)
        s->engineColorBuffer =
            EngineMetalRenderSurfaceFromDrawable(s->engineColorBuffer, s->targetAAColorRT, s->targetColorRT, target);
    else if (s->targetColorRT)
        s->engineColorBuffer =
            EngineMetalRenderSurfaceFromDrawable(s->engineColorBuffer, s->targetColorRT, nullptr, target);
    else
        s->engineColorBuffer = EngineInitRenderSurface(s->engineColorBuffer, true, system);
    s->engineDepthBuffer =
        EngineMetalRenderSurfaceFromTexture(s->engineDepthBuffer, s->depthTexture, s->stencilTexture, target);
    s->systemColorBuffer = EngineInitRenderSurface(s->systemColorBuffer, true, system);
    s->systemDepthBuffer = EngineInitRenderSurface(s->systemDepthBuffer, false, system);
}

void ReleaseEngineSurfacesMTL(TessalyDisplaySurfaceMTL* s)
{
    for (RenderSurfaceBase** surface :
         {&s->engineColorBuffer, &s->systemColorBuffer, &s->engineDepthBuffer, &s->systemDepthBuffer})
    {
        if (*surface)
        {
            EngineDestroyRenderSurface(*surface);
            *surface = nullptr;
        }
    }
}

void BeginFrameMTL(TessalyDisplaySurfaceMTL* s)
{
    s->drawable.reset();
    if (!s->layer)
        return;
    // No drawable: the frame is skipped for this display. The surfaces over last frame's drawable are
    // emptied, as that texture may be the one on screen and must not be drawn into.
    s->drawable = s->layer->NextDrawable();
    if (!s->drawable)
    {
        const RenderSurfaceDesc system = SystemDesc(s);
        if (s->systemColorBuffer)
            s->systemColorBuffer = EngineInitRenderSurface(s->systemColorBuffer, true, system);
        if (!s->targetColorRT && s->engineColorBuffer)
            s->engineColorBuffer = EngineInitRenderSurface(s->engineColorBuffer, true, TargetDesc(s));
        return;
    }
    s->systemColorTexture = s->drawable->GetTexture();
    const RenderSurfaceDesc system = SystemDesc(s);
    s->systemColorBuffer =
        EngineMetalRenderSurfaceFromDrawable(s->systemColorBuffer, s->systemColorTexture, nullptr, system);
    if (!s->targetColorRT)
    {
        const RenderSurfaceDesc target = TargetDesc(s);
        if (s->targetAAColorRT)
            s->engineColorBuffer = EngineMetalRenderSurfaceFromDrawable(s->engineColorBuffer, s->targetAAColorRT,
                                                                        s->systemColorTexture, target);
        else
            s->engineColorBuffer =
                EngineMetalRenderSurfaceFromDrawable(s->engineColorBuffer, s->systemColorTexture, nullptr, target);
    }
}

void PreparePresentMTL(TessalyDisplaySurfaceMTL* s)
{
    // A skipped frame has no drawable to copy into.
    if (s->targetColorRT && s->drawable)
        EngineBlitToSystemSurface(s->engineColorBuffer, s->systemColorBuffer, s->systemDepthBuffer);
    GameViewHost* host = GetGameViewHost();
    RenderPluginDelegate* delegate = host ? host->RenderDelegate() : nullptr;
    if (delegate && delegate->RespondsTo(RenderPluginDelegate::kFrameResolved))
        delegate->onFrameResolved();
}

void PresentSurfaceMTL(TessalyDisplaySurfaceMTL* s)
{
    if (!s->drawable)
        return;
    if (mtl::CommandBuffer* buffer = EngineMetalCurrentCommandBuffer())
        buffer->PresentDrawable(s->drawable);
}

void EndFrameMTL(TessalyDisplaySurfaceMTL* s)
{
    s->systemColorTexture.reset();
    s->drawable.reset();
}

void RegisterMetalDisplaySurfaces()
{
    RegisterDisplaySurfaceBackend(kRenderingAPIMetal, &kMetalBackend);
    SetMetalDeviceProvider(&HostMetalDevice);
    SetMetalScreenSizeQuery(&MainScreenSize);
    RegisterMetalPlatformTable(&kPlatformTable);
    RegisterPresentedFrameReader(kRenderingAPIMetal, &ReadPresentedFrame);
}
