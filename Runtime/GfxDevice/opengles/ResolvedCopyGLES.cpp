#include "Runtime/GfxDevice/opengles/ResolvedCopyGLES.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/FramebufferManagerGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/SurfaceStorageGLES.h"

namespace
{
// A surface whose render-texture format is the sRGB twin.
constexpr uint32_t kSurfaceSRGB = 0x4;
// Read buffer indices of the wrapper: 3 + n reads colour attachment n.
constexpr int kReadColorAttachment0 = 3;
constexpr int kMaskColor = 0;
constexpr GLenum kSamples = 0x80A9;

bool IsFloatRow(const GLWrapperGLES& wrapper, uint32_t row)
{
    if (row >= uint32_t(kGLFormatRowCount))
        return false;
    const uint32_t type = wrapper.Tables().FormatDesc(row).type;
    return type == GL_FLOAT || type == GL_HALF_FLOAT || type == 0x8D61; // GL_HALF_FLOAT_OES
}
} // namespace

uint32_t SurfaceFormatRow(const GLWrapperGLES& wrapper, const RenderSurfaceGLES& surface)
{
    if (!surface.isBackBuffer)
        return static_cast<uint32_t>(surface.formatRow);
    return wrapper.Tables().RenderTextureFormatRow(GetGraphicsCapsGLES().defaultColorFormat,
                                                   (surface.flags & kSurfaceSRGB) != 0);
}

bool SurfaceNeedsResolve(GLWrapperGLES& wrapper, const RenderSurfaceGLES& surface, const RenderSurfaceGLES* other)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if (!caps.hasMultisampling || caps.hasMultisampleAutoResolve)
        return false;
    if (other && gles.hasFramebufferBlit &&
        IsFloatRow(wrapper, uint32_t(surface.formatRow)) != IsFloatRow(wrapper, uint32_t(other->formatRow)))
        return true;
    if (surface.isBackBuffer)
    {
        GLint samples = 0;
        wrapper.gl.glGetIntegerv(kSamples, &samples);
        return samples > 0;
    }
    return surface.samples > 1;
}

void ResolveColorInto(GfxDeviceGLES& device, FramebufferManagerGLES& manager, RenderSurfaceGLES& destination,
                      const RenderSurfaceGLES& source)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    if (!caps.hasMultisampling || caps.hasMultisampleAutoResolve)
        return;
    const RenderTargetSetup& bound = manager.BoundBinding();
    if (bound.depth && bound.depth->storeAction == 1)
    {
        const bool noColor[kMaxColorRenderTargets] = {};
        manager.InvalidateAttachments(noColor, true);
        bound.depth->storeAction = 0;
    }
    int attachment = 0;
    for (int i = 0; i < bound.colorCount && i < kMaxColorRenderTargets; ++i)
    {
        const auto* color = static_cast<const RenderSurfaceGLES*>(bound.color[i]);
        if (!color)
            continue;
        const bool same = source.renderbuffer != 0 ? color->renderbuffer == source.renderbuffer
                                                   : color->textureId == source.textureId;
        if (same)
        {
            attachment = i;
            break;
        }
    }
    GLWrapperGLES& gl = device.GL();
    const PerContextNameGLES target = manager.Cache().GetOrCreateColorFramebuffer(&destination);
    if (gl.Level() == kGLESLevelES20 && destination.samples > 1 && gl.gl.glResolveMultisampleFramebufferAPPLE)
    {
        const PerContextNameGLES read = gl.GetFramebufferBinding(kGLFramebufferRead);
        const PerContextNameGLES draw = gl.GetFramebufferBinding(kGLFramebufferDraw);
        gl.BindFramebuffer(kGLFramebufferRead, draw);
        gl.BindFramebuffer(kGLFramebufferDraw, target);
        gl.gl.glResolveMultisampleFramebufferAPPLE();
        gl.BindFramebuffer(kGLFramebufferRead, read);
        gl.BindFramebuffer(kGLFramebufferDraw, draw);
    }
    else
    {
        gl.ResolveFramebuffer(manager.BoundFramebuffer(), kReadColorAttachment0 + attachment, target, destination.width,
                              destination.height, kMaskColor);
    }
    manager.FlushPendingDiscards();
}

RenderSurfaceGLES* MakeResolvedCopy(GfxDeviceGLES& device, FramebufferManagerGLES& manager,
                                    const RenderSurfaceGLES& surface, const RenderSurfaceGLES& other)
{
    GLWrapperGLES& gl = device.GL();
    if (!SurfaceNeedsResolve(gl, surface, &other))
        return nullptr;
    const uint32_t row = SurfaceFormatRow(gl, other);
    auto* copy = static_cast<RenderSurfaceGLES*>(device.AllocRenderSurface(true));
    copy->textureId = device.AllocateTextureId();
    copy->width = surface.width;
    copy->height = surface.height;
    copy->depth = 1;
    copy->samples = 1;
    copy->flags = 0;
    copy->dimension = kTexDim2D;
    copy->isBackBuffer = 0;
    CreateColorSurfaceStorageGLES(device, *copy, static_cast<int32_t>(row));
    ResolveColorInto(device, manager, *copy, surface);
    gl.BindFramebuffer(kGLFramebufferRead, manager.Cache().GetOrCreateColorFramebuffer(copy));
    return copy;
}

void EndResolvedCopy(GfxDeviceGLES& device, FramebufferManagerGLES& manager, PerContextNameGLES savedDraw,
                     RenderSurfaceGLES* copy)
{
    if (!copy)
        return;
    device.GL().BindFramebuffer(kGLFramebufferDraw, savedDraw);
    manager.DestroySurface(*copy, {});
    device.DeallocRenderSurface(copy);
}
