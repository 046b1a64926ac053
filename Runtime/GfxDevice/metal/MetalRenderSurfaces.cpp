#include <algorithm>
#include <cstring>
#include <new>

#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/CommandEncoders.h"
#include "Platform/Metal/Device.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
mtl::PixelFormat ColorFormatFor(int32_t format, bool srgb)
{
    using PF = mtl::PixelFormat;
    switch (format)
    {
    case 0:
    case 20:
        return srgb ? PF::kBGRA8Unorm_sRGB : PF::kBGRA8Unorm;
    case 2:
        return PF::kRGBA16Float;
    case 4:
        return PF::kB5G6R5Unorm;
    case 5:
        return PF::kABGR4Unorm;
    case 6:
        return PF::kA1BGR5Unorm;
    case 7:
        return srgb ? PF::kRGBA8Unorm_sRGB : PF::kRGBA8Unorm;
    case 8:
        return PF::kRGB10A2Unorm;
    case 9:
    case 22:
        return PF::kRG11B10Float;
    case 11:
        return PF::kRGBA32Float;
    case 12:
        return PF::kRG32Float;
    case 13:
        return PF::kRG16Float;
    case 14:
        return PF::kR32Float;
    case 15:
        return PF::kR16Float;
    case 16:
        return srgb ? PF::kR8Unorm_sRGB : PF::kR8Unorm;
    case 17:
        return PF::kRGBA32Uint;
    case 18:
        return PF::kRG32Uint;
    case 19:
        return PF::kR32Uint;
    default:
        return PF::kInvalid;
    }
}

uint32_t FullChain(uint32_t width, uint32_t height, uint32_t depth)
{
    uint32_t levels = 1;
    for (uint32_t largest = std::max({width, height, depth}); largest > 1; largest /= 2)
        ++levels;
    return levels;
}

// The descriptor every surface texture is made from.
mtl::TextureDescriptor SurfaceDescriptor(const RenderSurfaceMetal& surface, mtl::PixelFormat format)
{
    mtl::TextureDescriptor d;
    const uint32_t samples =
        (surface.metalFlags & kMetalSurfaceRenderIntoResolve) ? 1u : uint32_t(std::max(1, surface.samples));
    d.pixelFormat = format;
    d.width = uint32_t(std::max(1, surface.width));
    d.height = uint32_t(std::max(1, surface.height));
    d.sampleCount = std::min(samples, 4u);
    uint32_t chainDepth = 1;
    switch (surface.dimension)
    {
    case kTexDim3D:
        d.textureType = mtl::TextureType::k3D;
        d.depth = chainDepth = uint32_t(std::max(1, surface.depth));
        break;
    case kTexDimCube:
        d.textureType = mtl::TextureType::kCube;
        break;
    case kTexDim2DArray:
        d.textureType = mtl::TextureType::k2DArray;
        d.arrayLength = uint32_t(std::max(1, surface.depth));
        break;
    default:
        d.textureType = d.sampleCount > 1 ? mtl::TextureType::k2DMultisample : mtl::TextureType::k2D;
        break;
    }
    d.mipmapLevelCount =
        (surface.flags & kSurfaceFlagMipmaps) && d.sampleCount == 1 ? FullChain(d.width, d.height, chainDepth) : 1;
    d.usage = mtl::kTextureUsageRenderTarget | mtl::kTextureUsageShaderRead;
    return d;
}

std::shared_ptr<mtl::Texture> ResolveFor(mtl::Device& device, const mtl::TextureDescriptor& descriptor,
                                         const std::shared_ptr<mtl::Texture>& main)
{
    mtl::TextureDescriptor d = descriptor;
    d.sampleCount = 1;
    if (d.textureType == mtl::TextureType::k2DMultisample)
        d.textureType = mtl::TextureType::k2D;
    auto texture = device.NewTexture(d);
    if (texture && main && !main->Label().empty())
        texture->SetLabel(main->Label() + " resolved");
    return texture;
}
} // namespace

size_t GfxDeviceMetal::RenderSurfaceRecordSize(bool /*isColor*/) const
{
    return sizeof(RenderSurfaceMetal);
}

RenderSurfaceBase* GfxDeviceMetal::AllocRenderSurface(bool isColor)
{
    void* memory = GfxDeviceBase::AllocRenderSurface(isColor);
    auto* surface = new (memory) RenderSurfaceMetal{};
    surface->samples = 1;
    surface->isColor = isColor ? 1 : 0;
    return surface;
}

void GfxDeviceMetal::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    if (!surface)
        return;
    for (int i = 0; i < kMaxColorRenderTargets; ++i)
    {
        if (m_Targets.color[i] == surface)
            m_Targets.color[i] = nullptr;
    }
    if (m_Targets.depth == surface)
        m_Targets.depth = nullptr;
    AsMetalSurface(surface)->~RenderSurfaceMetal();
    GfxDeviceBase::DeallocRenderSurface(surface);
}

bool GfxDeviceMetal::CreateColorSurfaceStorage(RenderSurfaceBase* base, int32_t format)
{
    if (!base || (base->flags & kSurfaceCreateNoStorage))
        return true;
    // Cube arrays are not made (the capabilities never report them).
    if (base->dimension == kTexDimCubeArray)
        return false;
    RenderSurfaceMetal& surface = *AsMetalSurface(base);
    const mtl::TextureDescriptor d =
        SurfaceDescriptor(surface, ColorFormatFor(format, (surface.flags & kSurfaceFlagSRGB) != 0));
    if (!surface.texture)
    {
        surface.texture = m_Device->NewTexture(d);
        if (surface.texture && surface.textureId != 0)
            RegisterTexture(surface.textureId, surface.texture);
    }
    surface.resolveTexture.reset();
    if (surface.samples > 1)
        surface.resolveTexture = ResolveFor(*m_Device, d, surface.texture);
    return true;
}

bool GfxDeviceMetal::CreateDepthSurfaceStorage(RenderSurfaceBase* base, int32_t depthFormat)
{
    if (!base || (base->flags & kSurfaceCreateNoStorage))
        return true;
    // Cube arrays are not made (the capabilities never report them).
    if (base->dimension == kTexDimCubeArray)
        return false;
    RenderSurfaceMetal& surface = *AsMetalSurface(base);
    surface.depthFormat = depthFormat;
    const mtl::TextureDescriptor d =
        SurfaceDescriptor(surface, depthFormat == 0 ? mtl::PixelFormat::kInvalid : mtl::PixelFormat::kDepth32Float);
    if (!surface.texture && depthFormat != 0)
    {
        surface.texture = m_Device->NewTexture(d);
        if (surface.texture && surface.textureId != 0)
            RegisterTexture(surface.textureId, surface.texture);
    }
    surface.stencilTexture.reset();
    surface.resolveDepthTexture.reset();
    surface.resolveStencilTexture.reset();
    const bool depthResolve = GraphicsCapsInstance()->hasMSAADepthResolve;
    if (surface.samples > 1 && depthResolve && depthFormat != 0)
        surface.resolveDepthTexture = ResolveFor(*m_Device, d, surface.texture);
    if (depthFormat == 2)
    {
        mtl::TextureDescriptor stencil = d;
        stencil.pixelFormat = mtl::PixelFormat::kStencil8;
        surface.stencilTexture = m_Device->NewTexture(stencil);
        if (surface.samples > 1 && depthResolve)
            surface.resolveStencilTexture = ResolveFor(*m_Device, stencil, surface.stencilTexture);
    }
    if (!depthResolve)
        CreateRenderIntoResolveTextures(&surface, depthFormat);
    return true;
}

void GfxDeviceMetal::CreateRenderIntoResolveTextures(RenderSurfaceMetal* surface, int32_t depthFormat)
{
    if (!surface)
        return;
    surface->depthFormat = depthFormat;
    if ((surface->flags & kSurfaceCreateNoStorage) || !(surface->metalFlags & kMetalSurfaceRenderIntoResolve))
        return;
    const int32_t format = depthFormat != 0 ? depthFormat : 2;
    mtl::TextureDescriptor d = SurfaceDescriptor(*surface, mtl::PixelFormat::kDepth32Float);
    d.sampleCount = 1;
    d.textureType = mtl::TextureType::k2D;
    surface->resolveDepthTexture = m_Device->NewTexture(d);
    if (surface->resolveDepthTexture && surface->texture)
        surface->resolveDepthTexture->SetLabel(surface->texture->Label());
    if (format == 2)
    {
        d.pixelFormat = mtl::PixelFormat::kStencil8;
        surface->resolveStencilTexture = m_Device->NewTexture(d);
        if (surface->resolveStencilTexture && surface->stencilTexture)
            surface->resolveStencilTexture->SetLabel(surface->stencilTexture->Label());
    }
}

void GfxDeviceMetal::DestroySurfaceStorage(RenderSurfaceBase* base)
{
    if (!base)
        return;
    RenderSurfaceMetal& surface = *AsMetalSurface(base);
    if (surface.textureId != 0)
        DeleteTexture(surface.textureId);
    surface.texture.reset();
    surface.resolveTexture.reset();
    surface.stencilTexture.reset();
    surface.resolveDepthTexture.reset();
    surface.resolveStencilTexture.reset();
}

void GfxDeviceMetal::CopyRenderSurfaceRecord(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    if (!destination || !source || destination == source)
        return;
    RenderSurfaceMetal& to = *AsMetalSurface(destination);
    const RenderSurfaceMetal& from = *AsMetalSurface(source);
    const bool same = from.textureId == to.textureId && from.width == to.width && from.height == to.height;
    const uint32_t keptFlags = to.metalFlags;
    const int32_t keptDepthFormat = to.depthFormat;
    static_cast<RenderSurfaceBase&>(to) = static_cast<const RenderSurfaceBase&>(from);
    // A record emptied through its common head keeps stale textures behind it: none are copied.
    if (from.flags & kSurfaceCreateNoStorage)
    {
        to.texture.reset();
        to.resolveTexture.reset();
        to.stencilTexture.reset();
        to.resolveDepthTexture.reset();
        to.resolveStencilTexture.reset();
        return;
    }
    to.texture = from.texture;
    to.metalFlags = same ? keptFlags : from.metalFlags;
    to.resolveTexture = from.resolveTexture;
    to.stencilTexture = from.stencilTexture;
    to.depthFormat = same ? keptDepthFormat : from.depthFormat;
    to.resolveDepthTexture = from.resolveDepthTexture;
    to.resolveStencilTexture = from.resolveStencilTexture;
}

void GfxDeviceMetal::SetRenderSurfaceFlags(RenderSurfaceBase* surface, uint32_t setBits, uint32_t keepMask)
{
    if (surface)
        AsMetalSurface(surface)->metalFlags = (AsMetalSurface(surface)->metalFlags & keepMask) | setBits;
}

void GfxDeviceMetal::DiscardSurfaceContents(RenderSurfaceBase* surface)
{
    if (surface)
        surface->loadAction = kLoadActionDontCare;
}

void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (!source || !destination)
        return;
    RenderSurfaceMetal& to = *AsMetalSurface(destination);
    // The pass's store action resolved already: the destination shares the resolve texture.
    to.texture = AsMetalSurface(source)->resolveTexture;
    if (to.textureId != 0 && to.texture)
        RegisterTexture(to.textureId, to.texture);
}

void GfxDeviceMetal::CopySurfaceToTexture(RenderSurfaceBase* /*source*/, RenderSurfaceBase* destination)
{
    const RenderSurfaceMetal* depth = m_Targets.depth ? AsMetalSurface(m_Targets.depth) : nullptr;
    const mtl::Texture* to = destination ? AsMetalSurface(destination)->texture.get() : nullptr;
    // A copy the GPU cannot do would fail the whole frame's buffer: it is not encoded.
    if (!depth || !depth->texture || !to || to->Format() != depth->texture->Format() ||
        to->SampleCount() != depth->texture->SampleCount() || to->Width() < depth->texture->Width() ||
        to->Height() < depth->texture->Height())
        return;
    EndRenderEncoder();
    if (auto blit = CurrentCommandBuffer()->NewBlitCommandEncoder())
    {
        blit->CopyFromTexture(depth->texture, 0, {0, 0}, depth->texture->Width(), depth->texture->Height(),
                              AsMetalSurface(destination)->texture, 0, {0, 0});
        blit->EndEncoding();
    }
    m_PassActive = false;
}

void GfxDeviceMetal::GenerateMips(RenderSurfaceBase* surface)
{
    if (!surface || !(surface->flags & kSurfaceFlagMipmaps) || !AsMetalSurface(surface)->texture)
        return;
    EndRenderEncoder();
    if (auto blit = CurrentCommandBuffer()->NewBlitCommandEncoder())
        blit->GenerateMipmaps(AsMetalSurface(surface)->texture);
    m_PassActive = false;
}

void GfxDeviceMetal::SetSurfaceDebugLabel(RenderSurfaceBase* base, const char* label)
{
    if (!base || !label || (base->flags & kSurfaceCreateNoStorage))
        return;
    RenderSurfaceMetal& surface = *AsMetalSurface(base);
    const std::string name(label);
    if (surface.texture)
        surface.texture->SetLabel(name);
    if (surface.resolveTexture)
        surface.resolveTexture->SetLabel(name + " resolved");
    if (surface.stencilTexture)
        surface.stencilTexture->SetLabel(name);
    if (surface.resolveDepthTexture)
        surface.resolveDepthTexture->SetLabel(name + " resolved");
    if (surface.resolveStencilTexture)
        surface.resolveStencilTexture->SetLabel(name + " resolved");
}

namespace
{
// The part of (x, y, w, h) inside a surface of the given size; false when none is.
bool ClipToSurface(int& x, int& y, int& width, int& height, int surfaceWidth, int surfaceHeight, int* skippedLeft,
                   int* skippedBottom)
{
    const int64_t left = std::max<int64_t>(x, 0), bottom = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + width, surfaceWidth);
    const int64_t top = std::min<int64_t>(int64_t(y) + height, surfaceHeight);
    if (width <= 0 || height <= 0 || right <= left || top <= bottom)
        return false;
    *skippedLeft = int(left - x);
    *skippedBottom = int(bottom - y);
    x = int(left);
    y = int(bottom);
    width = int(right - left);
    height = int(top - bottom);
    return true;
}
} // namespace

bool GfxDeviceMetal::ReadColorPixels(const std::shared_ptr<mtl::Texture>& texture, int surfaceHeight, int x, int y,
                                     int width, int height, std::vector<uint8_t>& rgba)
{
    // The next pass keeps what is read.
    if (RenderSurfaceBase* color = m_Targets.color[0])
        color->loadAction = kLoadActionLoad;
    if (m_Targets.depth)
        m_Targets.depth->loadAction = kLoadActionLoad;
    m_Targets.colorLoadAction[0] = kLoadActionLoad;
    m_Targets.depthLoadAction = kLoadActionLoad;
    EndRenderEncoder();
    m_PassActive = false;
    m_Ring.Trim();
    CommitCommandBuffer(true);
    if (!texture || texture->SampleCount() != 1 || !mtl::IsColorFormat(texture->Format()))
        return false;
    // The engine's y runs bottom-up, the texture's top-down.
    const std::vector<uint8_t> pixels = mtl::CopyPixelsAsRGBA8(*texture);
    if (pixels.empty() || surfaceHeight > int(texture->Height()))
        return false;
    rgba.resize(size_t(width) * height * 4);
    for (int row = 0; row < height; ++row)
    {
        const size_t textureRow = size_t(surfaceHeight - 1 - (y + row));
        std::memcpy(rgba.data() + size_t(row) * width * 4, pixels.data() + (textureRow * texture->Width() + x) * 4,
                    size_t(width) * 4);
    }
    return true;
}

bool GfxDeviceMetal::ReadbackPixels(int x, int y, int width, int height, uint8_t* rgba)
{
    RenderSurfaceMetal* back = AsMetalSurface(m_Surfaces.backBufferColor);
    if (!back || !rgba)
        return false;
    std::shared_ptr<mtl::Texture> texture = back->resolveTexture ? back->resolveTexture : back->texture;
    const int originalWidth = width;
    int skippedLeft = 0, skippedBottom = 0;
    const int surfaceWidth = texture ? int(texture->Width()) : 0;
    const int surfaceHeight = texture ? std::min<int>(back->height, int(texture->Height())) : 0;
    if (!ClipToSurface(x, y, width, height, surfaceWidth, surfaceHeight, &skippedLeft, &skippedBottom))
        return false;
    std::vector<uint8_t> pixels;
    const bool read = ReadColorPixels(texture, surfaceHeight, x, y, width, height, pixels);
    CurrentCommandBuffer();
    if (!read)
        return false;
    for (int row = 0; row < height; ++row)
        std::memcpy(rgba + (size_t(row + skippedBottom) * originalWidth + skippedLeft) * 4,
                    pixels.data() + size_t(row) * width * 4, size_t(width) * 4);
    return true;
}

bool GfxDeviceMetal::ReadbackImage(const ImageView& destination, int x, int y, int width, int height, int destinationX,
                                   int destinationY)
{
    RenderSurfaceMetal* source =
        m_Targets.colorCount > 0 && m_Targets.color[0] ? AsMetalSurface(m_Targets.color[0]) : nullptr;
    if (!source || !destination.data || destinationX < 0 || destinationY < 0)
        return false;
    std::shared_ptr<mtl::Texture> texture = source->resolveTexture ? source->resolveTexture : source->texture;
    int skippedLeft = 0, skippedBottom = 0;
    const int surfaceHeight = texture ? std::min<int>(source->height, int(texture->Height())) : 0;
    if (!texture ||
        !ClipToSurface(x, y, width, height, int(texture->Width()), surfaceHeight, &skippedLeft, &skippedBottom))
        return false;
    destinationX += skippedLeft;
    destinationY += skippedBottom;
    width = std::min(width, destination.width - destinationX);
    height = std::min(height, destination.height - destinationY);
    if (width <= 0 || height <= 0)
        return false;
    std::vector<uint8_t> pixels;
    const bool read = ReadColorPixels(texture, surfaceHeight, x, y, width, height, pixels);
    CurrentCommandBuffer();
    m_PassActive = false;
    ResetCachedState();
    if (!read)
        return false;
    // The rows came bottom-up, as image rows count.
    ImageView from, to;
    from.Init(kTexFormatRGBA32, width, height, width * 4, pixels.data());
    to.Init(destination.format, width, height, destination.rowBytes,
            destination.Row(destinationY) + int64_t(destinationX) * GetBytesPerPixel(destination.format));
    return BlitImagePixels(from, to, kBlitFilterNone);
}

bool GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceBase* destination, RenderSurfaceBase* /*depth*/, int x, int y,
                                           int width, int height)
{
    RenderSurfaceMetal* source =
        m_Targets.colorCount > 0 && m_Targets.color[0] ? AsMetalSurface(m_Targets.color[0]) : nullptr;
    if (!m_RenderEncoder || !source || !destination || !AsMetalSurface(destination)->texture)
        return false;
    std::shared_ptr<mtl::Texture> from = source->resolveTexture ? source->resolveTexture : source->texture;
    const std::shared_ptr<mtl::Texture>& to = AsMetalSurface(destination)->texture;
    if (!from)
        return false;
    source->loadAction = kLoadActionLoad;
    if (m_Targets.depth)
        m_Targets.depth->loadAction = kLoadActionLoad;
    m_Targets.colorLoadAction[0] = kLoadActionLoad;
    m_Targets.depthLoadAction = kLoadActionLoad;
    const int fullHeight = int(from->Height());
    int skippedLeft = 0, skippedBottom = 0;
    // Clipped to the source and to the destination's size from its origin.
    bool inside = ClipToSurface(x, y, width, height, int(from->Width()), fullHeight, &skippedLeft, &skippedBottom);
    width = std::min<int>(width, int(to->Width()));
    height = std::min<int>(height, int(to->Height()));
    inside = inside && width > 0 && height > 0;
    bool grabbed = false;
    if (inside && from->Format() == to->Format() && from->SampleCount() == to->SampleCount())
    {
        EndRenderEncoder();
        if (auto blit = CurrentCommandBuffer()->NewBlitCommandEncoder())
        {
            blit->CopyFromTexture(from, 0, {uint32_t(x), uint32_t(fullHeight - y - height)}, uint32_t(width),
                                  uint32_t(height), to, 0, {0, 0});
            blit->EndEncoding();
            grabbed = true;
        }
    }
    else if (inside)
    {
        // Another format: through the CPU, as RGBA8 rows top-down.
        std::vector<uint8_t> pixels;
        if (ReadColorPixels(from, fullHeight, x, y, width, height, pixels) && mtl::IsColorFormat(to->Format()))
        {
            std::vector<uint8_t> topDown(pixels.size());
            for (int row = 0; row < height; ++row)
                std::memcpy(topDown.data() + size_t(row) * width * 4,
                            pixels.data() + size_t(height - 1 - row) * width * 4, size_t(width) * 4);
            std::vector<uint8_t> encoded(topDown.size());
            for (size_t p = 0; p < topDown.size(); p += 4)
            {
                const mtl::Color c{topDown[p] / 255.0, topDown[p + 1] / 255.0, topDown[p + 2] / 255.0,
                                   topDown[p + 3] / 255.0};
                mtl::EncodeColor(to->Format(), c, encoded.data() + p);
            }
            grabbed =
                to->ReplaceRegion({0, 0, uint32_t(width), uint32_t(height)}, 0, encoded.data(), size_t(width) * 4);
        }
        CurrentCommandBuffer();
    }
    m_PassActive = false;
    EndRenderEncoder();
    ResetCachedState();
    return grabbed;
}
