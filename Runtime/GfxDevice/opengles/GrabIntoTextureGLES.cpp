#include <algorithm>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/ResolvedCopyGLES.h"

namespace grabintotexturedetail
{

// Colour channels and alpha of a format row, from its external format.
struct ChannelLayout
{
    int color = 0;
    int alpha = 0;
    bool known = false;
};

ChannelLayout ChannelLayoutOf(const GLWrapperGLES& wrapper, uint32_t row)
{
    if (row >= uint32_t(kGLFormatRowCount))
        return {};
    switch (wrapper.Tables().FormatDesc(row).externalFormat)
    {
    case GL_DEPTH_COMPONENT:
    case GL_DEPTH_STENCIL:
        return {0, 0, true};
    case GL_RGB:
    case GL_RGB_INTEGER:
        return {3, 0, true};
    case GL_RGBA:
    case GL_RGBA_INTEGER:
        return {3, 1, true};
    case GL_RG:
    case GL_RG_INTEGER:
        return {2, 0, true};
    case GL_RED:
    case GL_RED_INTEGER:
        return {1, 0, true};
    case GL_ALPHA:
        return {0, 1, true};
    default:
        return {};
    }
}

bool RowHas(const GLWrapperGLES& wrapper, uint32_t row, uint32_t flags)
{
    return row < uint32_t(kGLFormatRowCount) && (wrapper.Tables().FormatDesc(row).flags & flags) != 0;
}

// The source's channels cover the destination's.
bool Covers(const ChannelLayout& source, const ChannelLayout& destination)
{
    return source.known && destination.known && source.color >= destination.color && source.alpha >= destination.alpha;
}

struct GrabRegion
{
    int x, y, width, height;
};

// The pixels of a region of the bound framebuffer where the source is no texture to draw from: a direct
// copy where the rows' layouts allow it, a blit between framebuffers, or (RGBA8 only) a round trip through
// memory. False for a destination format none of them can fill.

bool CopyFramebufferRegion(GfxDeviceGLES& device, FramebufferManagerGLES& manager, PerContextNameGLES sourceFramebuffer,
                           RenderSurfaceGLES* destination, const TextureRecordGLES& destinationTexture,
                           uint32_t sourceRow, uint32_t destinationRow, const GrabRegion& region)
{
    GLWrapperGLES& gl = device.GL();
    const bool sourceInteger = RowHas(gl, sourceRow, kGLFormatInteger);
    const bool destinationInteger = RowHas(gl, destinationRow, kGLFormatInteger);
    const bool sameInteger = sourceInteger == destinationInteger;
    const ChannelLayout from = ChannelLayoutOf(gl, sourceRow);
    const ChannelLayout to = ChannelLayoutOf(gl, destinationRow);
    const bool anyFloat = RowHas(gl, sourceRow, kGLFormatFloat16 | kGLFormatFloat32) ||
                          RowHas(gl, destinationRow, kGLFormatFloat16 | kGLFormatFloat32);
    if (sourceRow == destinationRow || (sameInteger && gl.Level() > kGLESLevelES31AEP) ||
        (sameInteger && !anyFloat && from.color + from.alpha > 0 && to.color + to.alpha > 0 && Covers(from, to)))
    {
        gl.gl.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, region.x, region.y, region.width, region.height);
    }
    else if (GetGraphicsCapsGLES().hasFramebufferBlit && sameInteger)
    {
        constexpr int kReadColorAttachment0 = 3;
        gl.BlitFramebuffer(sourceFramebuffer, kReadColorAttachment0,
                           manager.Cache().GetOrCreateColorFramebuffer(destination), PerContextNameGLES{},
                           {region.x, region.y, region.width, region.height}, {0, 0, region.width, region.height}, 0);
    }
    else
    {
        device.MemoryBarriers().IssueIfStale(gl, destinationTexture.writeStamp, kBarrierPixelBuffer);
        if (destinationRow == kGLRowRGBA8)
        {
            std::vector<uint8_t> pixels(size_t(region.width) * size_t(region.height) * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glReadPixels(region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            gl.gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE,
                                  pixels.data());
        }
        else
        {
            ReportMessage(FormatToString("Unsupported render texture format :%d", int(destinationRow)).c_str(), 0,
                          __FILE__, __LINE__, kLogError, 0);
            return false;
        }
    }
    return true;
}
} // namespace grabintotexturedetail

using namespace grabintotexturedetail;

bool GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceBase* destinationSurface, RenderSurfaceBase* /*depth*/, int x,
                                          int y, int width, int height)
{
    FramebufferManagerGLES* manager = Framebuffers();
    if (!manager || !destinationSurface || destinationSurface->isBackBuffer || width <= 0 || height <= 0)
        return false;
    BeginTargetPass();
    auto* source = static_cast<RenderSurfaceGLES*>(manager->BoundBinding().color[0]);
    auto* destination = static_cast<RenderSurfaceGLES*>(destinationSurface);
    const TextureRecordGLES* destinationTexture = FindTextureRecord(destination->textureId);
    if (!source || !destinationTexture || destinationTexture->name == 0)
        return false;
    // Only what is on the source is copied: GL leaves pixels outside the framebuffer undefined.
    const int left = std::max(x, 0);
    const int bottom = std::max(y, 0);
    const int right = int(std::min<int64_t>(int64_t(x) + width, source->width));
    const int top = int(std::min<int64_t>(int64_t(y) + height, source->height));
    if (left >= right || bottom >= top)
        return false;
    x = left;
    y = bottom;
    width = right - left;
    height = top - bottom;

    const PerContextNameGLES savedDraw = m_GL.GetFramebufferBinding(kGLFramebufferDraw);
    const PerContextNameGLES savedRead = m_GL.GetFramebufferBinding(kGLFramebufferRead);
    m_GL.BindFramebuffer(kGLFramebufferRead, savedDraw);
    const uint32_t destinationRow = uint32_t(destination->formatRow);
    RenderSurfaceGLES* copy = nullptr;
    PerContextNameGLES sourceFramebuffer = savedDraw;
    if (SurfaceNeedsResolve(m_GL, *source, destination))
    {
        m_Compute.barriers.IssueIfStale(m_GL, destinationTexture->writeStamp, kBarrierTextureUpdate);
        const uint32_t sourceRow = SurfaceFormatRow(m_GL, *source);
        const bool whole = x == 0 && y == 0 && width == source->width && height == source->height;
        if (whole && (sourceRow == destinationRow ||
                      Covers(ChannelLayoutOf(m_GL, sourceRow), ChannelLayoutOf(m_GL, destinationRow))))
        {
            ResolveColorInto(*this, *manager, *destination, *source);
            m_GL.BindFramebuffer(kGLFramebufferRead, savedRead);
            return true;
        }
        copy = MakeResolvedCopy(*this, *manager, *source, *destination);
        if (copy)
        {
            source = copy;
            sourceFramebuffer = manager->Cache().GetOrCreateColorFramebuffer(copy);
        }
    }

    ApplyTexture(m_GL, m_TextureUnits, destinationTexture->name, kTexDim2D, 0, kSamplerTextureOwn);
    m_Compute.barriers.IssueIfStale(m_GL, destinationTexture->writeStamp, kBarrierTextureUpdate);
    const uint32_t sourceRow = SurfaceFormatRow(m_GL, *source);
    const TextureRecordGLES* sourceTexture = FindTextureRecord(source->textureId);
    bool copied = true;
    if (!sourceTexture || sourceTexture->name == 0 || source->isBackBuffer || RowHas(m_GL, sourceRow, kGLFormatInteger))
    {
        copied = CopyFramebufferRegion(*this, *manager, sourceFramebuffer, destination, *destinationTexture, sourceRow,
                                       destinationRow, {x, y, width, height});
    }
    else
    {
        // A texture source is drawn into the destination: the blitter converts between any formats.
        const PerContextNameGLES target = manager->Cache().GetOrCreateColorFramebuffer(destination);
        m_GL.BindFramebuffer(kGLFramebufferRead, target);
        m_GL.BindFramebuffer(kGLFramebufferDraw, target);
        manager->GetBlitter().BlitRegion(*this, source->width, source->height, source->textureId, x, y, width, height,
                                         0, 0, width, height);
        m_GL.BindFramebuffer(kGLFramebufferDraw, savedDraw);
    }

    m_GL.BindFramebuffer(kGLFramebufferRead, savedRead);
    EndResolvedCopy(*this, *manager, savedDraw, copy);
    return copied;
}

void GfxDeviceGLES::ResolveColorSurface(RenderSurfaceBase* sourceSurface, RenderSurfaceBase* destinationSurface)
{
    if (!sourceSurface || !destinationSurface || !sourceSurface->isColor || !destinationSurface->isColor)
    {
        ReportMessage("RenderTexture: Resolving non-color surfaces.", 0, __FILE__, __LINE__, kLogScriptingWarning, 0);
        return;
    }
    auto* source = static_cast<RenderSurfaceGLES*>(sourceSurface);
    auto* destination = static_cast<RenderSurfaceGLES*>(destinationSurface);
    const TextureRecordGLES* record = FindTextureRecord(destination->textureId);
    FramebufferManagerGLES* manager = Framebuffers();
    if (!record || record->name == 0 || source->renderbuffer == 0 || !manager)
    {
        ReportMessage("RenderTexture: Resolving NULL buffers.", 0, __FILE__, __LINE__, kLogScriptingWarning, 0);
        return;
    }
    BeginTargetPass();
    ResolveColorInto(*this, *manager, *destination, *source);
}

void GfxDeviceGLES::CopySurfaceToTexture(RenderSurfaceBase* source, RenderSurfaceBase* destinationSurface)
{
    FramebufferManagerGLES* manager = Framebuffers();
    if (!manager || !destinationSurface)
        return;
    BeginTargetPass();
    const TextureRecordGLES* sourceTexture =
        source != nullptr && !source->isColor && !source->isBackBuffer && source->samples <= 1
            ? FindTextureRecord(source->textureId)
            : nullptr;
    const bool sourceIsTexture = sourceTexture != nullptr && sourceTexture->name != 0;
    // A depth texture of the destination's format and size is copied as it is. A software rasterizer
    // finishes the drawing that wrote it first, as it does for a drawn copy that samples it, but the copy
    // leaves no drawing of its own for the passes that read it to wait behind.
    const TextureRecordGLES* destinationTexture = FindTextureRecord(destinationSurface->textureId);
    if (sourceIsTexture && destinationTexture != nullptr && destinationTexture->name != 0 &&
        GetGraphicsCapsGLES().hasCopyImage && source->width == destinationSurface->width &&
        source->height == destinationSurface->height &&
        SurfaceFormatRow(m_GL, *static_cast<RenderSurfaceGLES*>(source)) ==
            SurfaceFormatRow(m_GL, *static_cast<RenderSurfaceGLES*>(destinationSurface)))
    {
        m_GL.CopyTextureImage({sourceTexture->name, kTexDim2D, 0, 0, 0, 0},
                              {destinationTexture->name, kTexDim2D, 0, 0, 0, 0}, source->width, source->height, 1, 1,
                              1);
        return;
    }
    // Any other depth texture is drawn into the destination: queued behind the drawing that wrote it, where
    // a framebuffer blit has a software rasterizer finish that drawing before it copies.
    if (sourceIsTexture)
        if (TextureBlitterGLES* blitter = manager->GetDepthBlitter())
        {
            m_GL.BindFramebuffer(kGLFramebufferDraw, manager->Cache().GetOrCreateDepthFramebuffer(destinationSurface));
            blitter->BlitRegion(*this, source->width, source->height, source->textureId, 0, 0, source->width,
                                source->height, 0, 0, destinationSurface->width, destinationSurface->height);
            manager->BindBinding(FramebufferManagerGLES::kActiveBinding);
            return;
        }
    if (!GetGraphicsCapsGLES().hasFramebufferBlit)
        return;
    constexpr int kReadColorAttachment0 = 3;
    constexpr int kMaskDepth = 1;
    m_GL.ResolveFramebuffer(manager->BoundFramebuffer(), kReadColorAttachment0,
                            manager->Cache().GetOrCreateDepthFramebuffer(destinationSurface), destinationSurface->width,
                            destinationSurface->height, kMaskDepth);
    manager->BindBinding(FramebufferManagerGLES::kActiveBinding);
}

void GfxDeviceGLES::DiscardSurfaceContents(RenderSurfaceBase* surface)
{
    if (surface)
        if (FramebufferManagerGLES* manager = Framebuffers())
            manager->MarkDiscard(*surface);
}
