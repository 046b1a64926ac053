#include "Runtime/GfxDevice/metal/MetalSurfaceFunctions.h"

#include <algorithm>

#include "Platform/Metal/Texture.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"

namespace
{
// The concrete record behind a main-device record.
RenderSurfaceMetal* ConcreteRecord(RenderSurfaceBase* record)
{
    GfxDevice* main = GfxDeviceInstance();
    RenderSurfaceBase* real = main && record ? main->GetRealRenderSurface(record) : record;
    return real ? AsMetalSurface(real) : nullptr;
}

void FillBase(RenderSurfaceBase& s, bool isColor, int32_t dimension, TextureID texture, uint32_t flags,
              const RenderSurfaceDesc& desc)
{
    if (flags & kSurfaceCreateNoStorage)
    {
        s = RenderSurfaceBase{};
        s.isColor = isColor ? 1 : 0;
        s.width = desc.width;
        s.height = desc.height;
        s.isBackBuffer = desc.backBuffer != 0 ? 1 : 0;
        s.samples = 1;
        s.flags = kSurfaceCreateNoStorage;
        s.dimension = kTexDim2D;
        return;
    }
    s.textureId = texture;
    s.flags = flags;
    s.dimension = dimension;
    s.width = desc.width;
    s.height = desc.height;
    s.depth = desc.depth;
    s.isColor = isColor ? 1 : 0;
    s.isBackBuffer = desc.backBuffer != 0 ? 1 : 0;
    s.samples = std::clamp(desc.samples, 1, 4);
}

RenderSurfaceBase* WrapTextures(RenderSurfaceBase* surface, bool isColor, std::shared_ptr<mtl::Texture> texture,
                                std::shared_ptr<mtl::Texture> second, const RenderSurfaceDesc& desc)
{
    GfxDevice* main = GfxDeviceInstance();
    if (!GetExecutingMetalDevice() || !main)
        return surface;
    // Behind the threaded client the shell calls in from both threads. Its frame callbacks run on the
    // render thread, where only the concrete record is touched (the client's record is the main
    // thread's); the main thread takes the device over from the render thread for the update.
    const bool behindClient = main != ExecutingGfxDeviceInstance();
    const bool onRenderThread = behindClient && IsExecutingDeviceThread();
    if (!surface && onRenderThread)
        return nullptr;
    const bool handOver = behindClient && !onRenderThread;
    if (!surface && handOver)
        surface = MetalCreateEmptyRenderSurface(isColor, desc);
    if (handOver)
        main->BindDeviceToCallingThread();
    const uint32_t flags = texture ? 0 : kSurfaceCreateNoStorage;
    RenderSurfaceMetal* existing = surface ? ConcreteRecord(surface) : nullptr;
    const TextureID id = MetalRegisterSurfaceTexture(existing, texture);
    RenderSurfaceBase* record = surface;
    if (!onRenderThread)
        record = MetalCreateOrResetRenderSurface(surface, isColor, kTexDim2D, id, flags, desc);
    else if (existing)
        FillBase(*existing, isColor, kTexDim2D, id, flags, desc);
    if (RenderSurfaceMetal* real = ConcreteRecord(record))
    {
        real->texture = std::move(texture);
        if (isColor)
            real->resolveTexture = std::move(second);
        else
        {
            real->depthFormat = second ? 2 : 1;
            real->stencilTexture = std::move(second);
        }
    }
    if (handOver)
        main->UnbindDeviceFromCallingThread();
    return record;
}
} // namespace

mtl::CommandBuffer* EngineMetalCurrentCommandBuffer()
{
    GfxDeviceMetal* device = GetExecutingMetalDevice();
    return device ? device->CurrentCommandBuffer() : nullptr;
}

RenderSurfaceBase* MetalCreateEmptyRenderSurface(bool isColor, const RenderSurfaceDesc& desc)
{
    GfxDevice* device = GfxDeviceInstance();
    return device != nullptr ? device->AllocEmptyRenderSurface(isColor, desc) : nullptr;
}

RenderSurfaceBase* MetalCreateOrResetRenderSurface(RenderSurfaceBase* surface, bool isColor, int32_t dimension,
                                                   TextureID texture, uint32_t flags, const RenderSurfaceDesc& desc)
{
    GfxDevice* main = GfxDeviceInstance();
    if (!main)
        return surface;
    if (!surface)
    {
        surface = main->AllocRenderSurface(isColor);
        // Behind a client the concrete record is made on the render thread: the hand-over waits for it.
        main->BindDeviceToCallingThread();
        main->UnbindDeviceFromCallingThread();
    }
    FillBase(*surface, isColor, dimension, texture, flags, desc);
    if (RenderSurfaceMetal* real = ConcreteRecord(surface); real && real != surface)
        FillBase(*real, isColor, dimension, texture, flags, desc);
    return surface;
}

TextureID MetalRegisterSurfaceTexture(RenderSurfaceBase* record, std::shared_ptr<mtl::Texture> texture)
{
    GfxDeviceMetal* device = GetExecutingMetalDevice();
    TextureID id = record ? record->textureId : 0;
    if (id == 0 && texture && GfxDeviceInstance())
        id = GfxDeviceInstance()->AllocateTextureId();
    if (device && id != 0 && texture)
        device->RegisterTexture(id, std::move(texture));
    return id;
}

uint32_t MetalSurfaceColorPixelFormat(RenderSurfaceBase* surface)
{
    const RenderSurfaceMetal* real = ConcreteRecord(surface);
    if (!real || (real->flags & kSurfaceCreateNoStorage) || !real->texture)
        return 0;
    return uint32_t(real->texture->Format());
}

uint32_t MetalSurfaceStencilPixelFormat(RenderSurfaceBase* surface)
{
    const RenderSurfaceMetal* real = ConcreteRecord(surface);
    if (!real || real->isColor || !real->stencilTexture)
        return 0;
    return uint32_t(real->stencilTexture->Format());
}

RenderSurfaceBase* EngineMetalRenderSurfaceFromDrawable(RenderSurfaceBase* surface,
                                                        std::shared_ptr<mtl::Texture> texture,
                                                        std::shared_ptr<mtl::Texture> resolve,
                                                        const RenderSurfaceDesc& desc)
{
    return WrapTextures(surface, true, std::move(texture), std::move(resolve), desc);
}

RenderSurfaceBase* EngineMetalRenderSurfaceFromTexture(RenderSurfaceBase* surface, std::shared_ptr<mtl::Texture> depth,
                                                       std::shared_ptr<mtl::Texture> stencil,
                                                       const RenderSurfaceDesc& desc)
{
    return WrapTextures(surface, false, std::move(depth), std::move(stencil), desc);
}
