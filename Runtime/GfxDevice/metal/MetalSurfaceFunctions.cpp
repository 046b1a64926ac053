#include "Runtime/GfxDevice/metal/MetalSurfaceFunctions.h"

#include <algorithm>

#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/CommandEncoders.h"
#include "Platform/Metal/Device.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalCopyPipeline.h"

namespace
{
const char kCopyShaderSource[] = R"(#include <metal_stdlib>
using namespace metal;

struct CopyVertexOut
{
    float4 position [[position]];
    float2 uv;
};

// One triangle covering the target; uv runs 0..1 over the visible part.
vertex CopyVertexOut vprog(uint vid [[vertex_id]])
{
    CopyVertexOut out;
    out.uv = float2((vid << 1) & 2, vid & 2);
    out.position = float4(out.uv * float2(2.0, -2.0) + float2(-1.0, 1.0), 0.0, 1.0);
    return out;
}

fragment half4 fshader(CopyVertexOut in [[stage_in]], texture2d<half> tex [[texture(0)]], sampler smp [[sampler(0)]])
{
    return tex.sample(smp, in.uv);
}
)";

RenderSurfaceMetal* AsMetal(RenderSurfaceBase* surface)
{
    return static_cast<RenderSurfaceMetal*>(surface);
}
} // namespace

mtl::CommandBuffer* EngineMetalCurrentCommandBuffer()
{
    GfxDeviceMetal* device = GetExecutingMetalDevice();
    return device ? device->CurrentCommandBuffer() : nullptr;
}

void MetalBindTexture(TextureID id, std::shared_ptr<mtl::Texture> texture)
{
    if (GfxDeviceMetal* device = GetExecutingMetalDevice())
        device->BindTexture(id, std::move(texture));
}

RenderSurfaceBase* MetalCreateEmptyRenderSurface(bool isColor, const RenderSurfaceDesc& desc)
{
    GfxDevice* device = GfxDeviceInstance();
    return device != nullptr ? device->AllocEmptyRenderSurface(isColor, desc) : nullptr;
}

RenderSurfaceBase* MetalFillRenderSurface(RenderSurfaceBase* surface, bool isColor, int32_t dim, TextureID texture,
                                          uint32_t pixelFormat, uint32_t flags, const RenderSurfaceDesc& desc)
{
    if (!surface)
    {
        GfxDevice* device = ExecutingGfxDeviceInstance();
        if (!device)
            return nullptr;
        surface = device->AllocRenderSurface(isColor);
    }
    surface->textureId = texture;
    surface->flags = flags;
    surface->dimension = dim;
    surface->width = desc.width;
    surface->height = desc.height;
    surface->depth = desc.depth;
    surface->samples = std::clamp(desc.samples, 1, 4);
    surface->isColor = isColor ? 1 : 0;
    surface->isBackBuffer = desc.backBuffer != 0 ? 1 : 0;
    AsMetal(surface)->pixelFormat = pixelFormat;
    return surface;
}

void MetalSetRenderTargetsDirect(const RenderTargetSetup& setup)
{
    if (GfxDeviceMetal* device = GetExecutingMetalDevice())
        device->SetRenderTargetsDirect(setup);
}

TextureID MetalTextureIdFor(RenderSurfaceBase* record, std::shared_ptr<mtl::Texture> texture)
{
    GfxDeviceMetal* device = GetExecutingMetalDevice();
    if (!device)
        return record ? record->textureId : 0;
    const TextureID id = record && record->textureId != 0 ? record->textureId : device->AllocateTextureId();
    device->BindTexture(id, std::move(texture));
    return id;
}

MetalCopyResources& MetalCopyResourcesInstance()
{
    static MetalCopyResources resources;
    return resources;
}

void MetalCopyPipelinePrepare(MetalCopyResources& resources, RenderSurfaceBase* targetColor)
{
    GfxDeviceMetal* device = GetExecutingMetalDevice();
    if (!device || !targetColor)
        return;
    std::call_once(resources.built,
                   [&]
                   {
                       std::string error;
                       resources.library = device->Device()->NewLibraryWithSource(kCopyShaderSource, &error);
                       if (!resources.library)
                       {
                           ErrorString(("Metal: the copy shader did not compile: " + error).c_str());
                           return;
                       }
                       resources.vertexFunction = resources.library->NewFunctionWithName("vprog");
                       resources.fragmentFunction = resources.library->NewFunctionWithName("fshader");
                       mtl::SamplerDescriptor sampler;
                       sampler.minFilter = mtl::SamplerFilter::kLinear;
                       sampler.magFilter = mtl::SamplerFilter::kLinear;
                       resources.sampler = device->Device()->NewSamplerState(sampler);
                   });
    const uint32_t format = AsMetal(targetColor)->pixelFormat;
    if (!resources.vertexFunction || (resources.pipeline && resources.pipelineFormat == format))
        return;
    mtl::RenderPipelineDescriptor descriptor;
    descriptor.label = "copy";
    descriptor.vertexFunction = resources.vertexFunction;
    descriptor.fragmentFunction = resources.fragmentFunction;
    descriptor.colorAttachmentPixelFormats[0] = static_cast<mtl::PixelFormat>(format);
    std::string error;
    resources.pipeline = device->Device()->NewRenderPipelineState(descriptor, &error);
    resources.pipelineFormat = format;
    if (!resources.pipeline)
        ErrorString(("Metal: the copy pipeline could not be made: " + error).c_str());
}

void MetalCopyPipelineDraw(MetalCopyResources& resources, GfxDeviceMetal& device, TextureID texture)
{
    if (!resources.pipeline)
        return;
    static const float kNone[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    auto encoder = device.BeginPass(false, kNone, false, 1.0f, false, 0);
    if (!encoder)
        return;
    encoder->SetRenderPipelineState(resources.pipeline);
    encoder->SetFragmentTexture(device.TextureForId(texture), 0);
    encoder->SetFragmentSamplerState(resources.sampler, 0);
    encoder->DrawPrimitives(mtl::PrimitiveType::kTriangle, 0, 3);
    encoder->EndEncoding();
    GfxDeviceStats& stats = device.GetFrameStats();
    ++stats.drawCalls;
    stats.AddDrawRange(kPrimitiveTriangles, 3, 3, 0);
}

RenderSurfaceBase* EngineMetalWrapTexture(RenderSurfaceBase* surface, bool isColor,
                                          std::shared_ptr<mtl::Texture> texture, const RenderSurfaceDesc& desc)
{
    GfxDeviceMetal* device = GetExecutingMetalDevice();
    GfxDevice* main = GfxDeviceInstance();
    if (!device || !main || !texture)
        return surface;
    RenderSurfaceBase* record = surface ? main->GetRealRenderSurface(surface) : nullptr;
    const TextureID id = MetalTextureIdFor(record, texture);
    const uint32_t format = static_cast<uint32_t>(texture->Format());
    record = MetalFillRenderSurface(record, isColor, kTexDim2D, id, format, 0, desc);
    return record;
}

RenderSurfaceBase* EngineMetalRenderSurfaceFromDrawable(RenderSurfaceBase* surface,
                                                        std::shared_ptr<mtl::Texture> texture,
                                                        std::shared_ptr<mtl::Texture> resolve,
                                                        const RenderSurfaceDesc& desc)
{
    RenderSurfaceBase* record = EngineMetalWrapTexture(surface, true, texture, desc);
    if (GfxDeviceMetal* device = GetExecutingMetalDevice(); device && record)
        device->SetSurfaceTextures(AsMetal(record), std::move(texture), std::move(resolve));
    return record;
}

RenderSurfaceBase* EngineMetalRenderSurfaceFromTexture(RenderSurfaceBase* surface, std::shared_ptr<mtl::Texture> depth,
                                                       std::shared_ptr<mtl::Texture> stencil,
                                                       const RenderSurfaceDesc& desc)
{
    RenderSurfaceBase* record = EngineMetalWrapTexture(surface, false, depth, desc);
    if (GfxDeviceMetal* device = GetExecutingMetalDevice(); device && record)
        device->SetSurfaceTextures(AsMetal(record), std::move(depth), std::move(stencil));
    return record;
}
