#include "Runtime/GfxDevice/opengles/FramebufferManagerGLES.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/SurfaceStorageGLES.h"

namespace
{
// A surface whose mip maps follow what is rendered into it.
constexpr uint32_t kSurfaceAutoGenerateMips = 0x80;

bool IsDummyOrMissing(const RenderSurfaceBase* surface)
{
    return !surface || (surface->flags & kSurfaceCreateNoStorage) != 0;
}

bool References(const RenderTargetSetup& binding, const RenderSurfaceBase* surface)
{
    for (int i = 0; i < binding.colorCount && i < kMaxColorRenderTargets; ++i)
    {
        if (binding.color[i] == surface)
            return true;
    }
    return binding.depth == surface;
}

// Takes the surface out of the binding; true when it was there.
bool RemoveFrom(RenderTargetSetup& binding, const RenderSurfaceBase* surface)
{
    bool removed = false;
    int kept = 0;
    const int count = std::min(binding.colorCount, kMaxColorRenderTargets);
    for (int i = 0; i < count; ++i)
    {
        if (binding.color[i] == surface)
        {
            removed = true;
            continue;
        }
        binding.color[kept++] = binding.color[i];
    }
    for (int i = kept; i < count; ++i)
        binding.color[i] = nullptr;
    binding.colorCount = kept;
    if (binding.depth == surface)
    {
        binding.depth = nullptr;
        removed = true;
    }
    return removed;
}

bool SameRect(const RectInt& a, const RectInt& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool Contains(const RectInt& outer, const RectInt& inner)
{
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}
} // namespace

FramebufferManagerGLES::FramebufferManagerGLES(GfxDeviceGLES& device, GLWrapperGLES& wrapper)
    : m_Device(device), m_GL(wrapper), m_Cache(device, PerContextNameGLES{})
{
    ResetDefaultSurfaces();
    PointDefaultBindingAtDefaults();
    m_Bound = m_Default;
    m_Active = m_Default;
}

void FramebufferManagerGLES::ResetDefaultSurfaces()
{
    DropHeldDepthClearOf(&m_DefaultDepth);
    m_DefaultColor = RenderSurfaceGLES{};
    m_DefaultColor.samples = 1;
    m_DefaultColor.dimension = kTexDim2D;
    m_DefaultColor.isColor = 1;
    m_DefaultColor.isBackBuffer = 1;
    m_DefaultDepth = m_DefaultColor;
    m_DefaultDepth.isColor = 0;
}

void FramebufferManagerGLES::PointDefaultBindingAtDefaults()
{
    m_Default = RenderTargetSetup{};
    m_Default.color[0] = &m_DefaultColor;
    m_Default.depth = &m_DefaultDepth;
    m_Default.colorCount = 1;
    m_Default.cubeFace = -1;
}

void FramebufferManagerGLES::RegisterDefaultFramebuffer(PerContextNameGLES framebuffer)
{
    m_Cache.RegisterFramebuffer(m_Default, framebuffer);
    m_Cache.SetDefaultFramebuffer(framebuffer);
    m_DefaultFramebuffer = framebuffer;
}

void FramebufferManagerGLES::SetDefaultFramebuffer(RenderSurfaceGLES** colorOut, RenderSurfaceGLES** depthOut,
                                                   GLuint name, uintptr_t context)
{
    ResetDefaultSurfaces();
    PointDefaultBindingAtDefaults();
    RegisterDefaultFramebuffer({name, context});
    if (colorOut)
        *colorOut = &m_DefaultColor;
    if (depthOut)
        *depthOut = &m_DefaultDepth;
}

void FramebufferManagerGLES::SetDefaultSurfaces(const RenderSurfaceGLES& color, const RenderSurfaceGLES& depth,
                                                GLuint name, uintptr_t context)
{
    m_DefaultColor = color;
    m_DefaultDepth = depth;
    PointDefaultBindingAtDefaults();
    RegisterDefaultFramebuffer({name, context});
}

void FramebufferManagerGLES::SetDefaultSurfacesWithNewFramebuffer(const RenderSurfaceGLES& color,
                                                                  const RenderSurfaceGLES& depth)
{
    m_DefaultColor = color;
    m_DefaultDepth = depth;
    PointDefaultBindingAtDefaults();
    RegisterDefaultFramebuffer(m_Cache.GetOrCreateFramebuffer(m_Default));
}

void FramebufferManagerGLES::ResetToDefault(RenderSurfaceGLES** colorOut, RenderSurfaceGLES** depthOut)
{
    SetDefaultFramebuffer(colorOut, depthOut, m_DefaultFramebuffer.name, m_DefaultFramebuffer.context);
    ResetCachedBinding();
    RebindAfterChange();
    ProcessDeferredDeletions();
}

void FramebufferManagerGLES::ResetCachedBinding()
{
    m_BindPending = true;
    m_BoundFramebuffer = m_GL.GetFramebufferBinding(kGLFramebufferDraw);
    m_AppliedViewport = {};
    m_AppliedScissor = {};
}

void FramebufferManagerGLES::ActivateBinding(const RenderTargetSetup& binding)
{
    FlushPendingDiscards();
    m_Active = binding;
    m_ActiveValid = true;
    m_BindPending = true;
    const RenderSurfaceBase* sizeSource = m_Active.color[0] ? m_Active.color[0] : m_Active.depth;
    const RectInt whole{0, 0, sizeSource ? sizeSource->width : 0, sizeSource ? sizeSource->height : 0};
    m_RequestedViewport = whole;
    m_RequestedScissor = whole;
    m_ActiveFramebuffer = m_Cache.GetOrCreateFramebuffer(m_Active);
}

void FramebufferManagerGLES::UseBinding(Which which, bool discard)
{
    RenderTargetSetup binding = which == kDefaultBinding ? m_Default : which == kActiveBinding ? m_Active : m_Bound;
    if (discard)
    {
        binding.colorLoadAction[0] = kLoadActionDontCare;
        binding.depthLoadAction = kLoadActionDontCare;
        if (binding.color[0])
            binding.color[0]->loadAction = kLoadActionDontCare;
        if (binding.depth)
            binding.depth->loadAction = kLoadActionDontCare;
    }
    ActivateBinding(binding);
}

void FramebufferManagerGLES::BindBinding(Which which)
{
    if (which == kActiveBinding)
    {
        m_Bound = m_Active;
        m_BoundFramebuffer = m_ActiveFramebuffer;
    }
    else
    {
        m_Bound = m_Default;
        m_BoundFramebuffer = m_DefaultFramebuffer;
    }
    m_BoundValid = true;
    m_GL.BindFramebuffer(kGLFramebufferDraw, m_BoundFramebuffer);
    ApplyViewport();
    ApplyScissor();
}

void FramebufferManagerGLES::BeginPass()
{
    if (!m_BindPending)
        return;
    BindBinding(kActiveBinding);
    m_Device.PendingMipmaps().Generate(m_Device);

    bool depthDontCare = false;
    if (m_Bound.depth)
    {
        depthDontCare = m_Bound.depth->loadAction == kLoadActionDontCare;
        m_Bound.depth->loadAction = kLoadActionLoad;
    }
    bool colorDontCare[kMaxColorRenderTargets] = {};
    for (int i = 0; i < m_Bound.colorCount && i < kMaxColorRenderTargets; ++i)
    {
        RenderSurfaceBase* color = m_Bound.color[i];
        if (!color)
            continue;
        colorDontCare[i] = color->loadAction == kLoadActionDontCare;
        color->loadAction = kLoadActionLoad;
        if ((color->flags & kSurfaceAutoGenerateMips) && (color->flags & kSurfaceMipMaps))
            m_Device.PendingMipmaps().Add(color);
    }

    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if (gles.adrenoPassEndWorkaround)
        InvalidateAttachments(colorDontCare, depthDontCare);
    if (gles.isPowerVROrMali && (colorDontCare[0] || depthDontCare))
    {
        // Tilers load whatever is not cleared; a clear is cheaper than loading contents nobody wants.
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        m_Device.RenderState().ClearWithWriteMasks(colorDontCare[0], depthDontCare, depthDontCare, black, 0, 1.0f);
    }
    m_BindPending = false;
}

void FramebufferManagerGLES::SetViewport(const RectInt& rect)
{
    m_RequestedViewport = rect;
    if (!m_BindPending)
        ApplyViewport();
}

void FramebufferManagerGLES::SetScissor(const RectInt& rect)
{
    m_RequestedScissor = rect;
    if (!m_BindPending)
        ApplyScissor();
}

void FramebufferManagerGLES::ApplyViewport()
{
    if (SameRect(m_AppliedViewport, m_RequestedViewport))
        return;
    m_AppliedViewport = m_RequestedViewport;
    m_GL.gl.glViewport(m_AppliedViewport.x, m_AppliedViewport.y, m_AppliedViewport.width, m_AppliedViewport.height);
}

void FramebufferManagerGLES::ApplyScissor()
{
    if (SameRect(m_AppliedScissor, m_RequestedScissor))
        return;
    m_AppliedScissor = m_RequestedScissor;
    m_GL.gl.glScissor(m_AppliedScissor.x, m_AppliedScissor.y, m_AppliedScissor.width, m_AppliedScissor.height);
}

void FramebufferManagerGLES::Clear(uint32_t flags, const float color[4], int stencilValue, float depthValue)
{
    RenderSurfaceBase* activeColor = m_Active.color[0];
    if (GetGraphicsCapsGLES().isPowerVROrMali && m_BindPending && activeColor && m_RequestedViewport.x == 0 &&
        m_RequestedViewport.y == 0 && m_RequestedViewport.width == activeColor->width &&
        m_RequestedViewport.height == activeColor->height)
    {
        // This clear covers the whole target: the don't-care fill of the pass start would be wasted.
        activeColor->loadAction = kLoadActionLoad;
        if (m_Active.depth)
            m_Active.depth->loadAction = kLoadActionLoad;
    }
    BeginPass();

    const RenderSurfaceBase* boundDepth = m_Bound.depth;
    const bool clearColor = (flags & kClearColor) && !IsDummyOrMissing(m_Bound.color[0]);
    bool clearDepth = (flags & kClearDepth) && !IsDummyOrMissing(boundDepth);
    bool clearStencil = (flags & kClearStencil) && !IsDummyOrMissing(boundDepth);
    if (clearStencil && !boundDepth->isBackBuffer)
    {
        const auto* depth = static_cast<const RenderSurfaceGLES*>(boundDepth);
        clearStencil = m_GL.Tables().FormatHasStencil(static_cast<uint32_t>(depth->formatRow));
    }
    if ((clearDepth || clearStencil) && boundDepth->isBackBuffer &&
        (m_HeldDepthClear.surface == nullptr || m_HeldDepthClear.surface == boundDepth))
    {
        HoldDepthClear(clearDepth, clearStencil, depthValue, stencilValue);
        clearDepth = clearStencil = false;
    }
    if (clearColor || clearDepth || clearStencil)
        m_Device.RenderState().ClearWithWriteMasks(clearColor, clearDepth, clearStencil, color, stencilValue,
                                                   depthValue);
}

void FramebufferManagerGLES::HoldDepthClear(bool depth, bool stencil, float depthValue, int stencilValue)
{
    const bool scissored = m_Device.RenderState().IsScissorEnabled();
    const HeldDepthClear next{m_Bound.depth,
                              depth,
                              stencil,
                              depthValue,
                              stencilValue,
                              scissored,
                              scissored ? m_AppliedScissor
                                        : RectInt{0, 0, m_Bound.depth->width, m_Bound.depth->height}};
    // A clear covering the held one, in area and in what it clears, replaces it; any other is made after it.
    const HeldDepthClear& held = m_HeldDepthClear;
    const bool replaces =
        (next.depth || !held.depth) && (next.stencil || !held.stencil) && Contains(next.rect, held.rect);
    if (held.surface != nullptr && !replaces)
        PerformHeldDepthClear();
    m_HeldDepthClear = next;
}

void FramebufferManagerGLES::PerformHeldDepthClear()
{
    const HeldDepthClear held = m_HeldDepthClear;
    if (held.surface == nullptr || held.surface != m_Bound.depth)
        return;
    m_HeldDepthClear = HeldDepthClear{};
    RenderStateGLES& state = m_Device.RenderState();
    const DepthStateGLES* depth = state.CurrentDepth();
    const StencilStateGLES* stencil = state.CurrentStencil();
    const int reference = state.StencilReference();
    const bool scissored = state.IsScissorEnabled();
    const RectInt scissor = m_RequestedScissor;
    const auto scissorTest = [this](bool on) { on ? m_GL.Enable(kGLCapScissorTest) : m_GL.Disable(kGLCapScissorTest); };
    if (held.scissored != scissored)
        scissorTest(held.scissored);
    if (held.scissored)
    {
        m_RequestedScissor = held.rect;
        ApplyScissor();
    }
    const float unusedColor[4] = {};
    state.ClearWithWriteMasks(false, held.depth, held.stencil, unusedColor, held.stencilValue, held.depthValue);
    if (held.scissored)
    {
        m_RequestedScissor = scissor;
        ApplyScissor();
    }
    if (held.scissored != scissored)
        scissorTest(scissored);
    if (depth)
        state.SetDepthState(depth, m_Bound);
    if (stencil)
        state.SetStencilState(stencil, reference);
}

void FramebufferManagerGLES::DropHeldDepthClearOf(const RenderSurfaceBase* surface)
{
    if (m_HeldDepthClear.surface == surface)
        m_HeldDepthClear = HeldDepthClear{};
}

void FramebufferManagerGLES::MarkDiscard(RenderSurfaceBase& surface)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    bool inActive = false;
    if (surface.isColor)
    {
        for (int i = 0; i < m_Active.colorCount && i < kMaxColorRenderTargets && !inActive; ++i)
            inActive = m_Active.color[i] == &surface;
    }
    else
        inActive = m_Active.depth == &surface;
    surface.storeAction = inActive && gles.hasInvalidateFramebuffer ? 1 : 0;
    surface.loadAction = caps.prefersClearOrDiscardOnLoad ? kLoadActionDontCare : kLoadActionLoad;
}

void FramebufferManagerGLES::FlushPendingDiscards()
{
    bool colorFlags[kMaxColorRenderTargets] = {};
    bool any = false;
    for (int i = 0; i < m_Bound.colorCount && i < kMaxColorRenderTargets; ++i)
    {
        if (RenderSurfaceBase* color = m_Bound.color[i])
        {
            colorFlags[i] = color->storeAction == 1;
            color->storeAction = 0;
            any = any || colorFlags[i];
        }
    }
    bool depthFlag = false;
    if (m_Bound.depth)
    {
        depthFlag = m_Bound.depth->storeAction == 1;
        m_Bound.depth->storeAction = 0;
        any = any || depthFlag;
    }
    if (any)
        InvalidateAttachments(colorFlags, depthFlag);
}

void FramebufferManagerGLES::InvalidateAttachments(const bool colorFlags[kMaxColorRenderTargets], bool depthAndStencil)
{
    if (!GetGraphicsCapsGLES().hasInvalidateFramebuffer)
        return;
    const bool windowSystem = m_BoundFramebuffer.name == 0;
    GLenum attachments[kMaxColorRenderTargets + 2];
    GLsizei count = 0;
    for (int i = 0; i < kMaxColorRenderTargets; ++i)
    {
        if (colorFlags[i])
            attachments[count++] = windowSystem ? GL_COLOR : GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
    }
    if (depthAndStencil)
    {
        bool hasDepth = true;
        if (windowSystem)
        {
            const auto* depth = static_cast<const RenderSurfaceGLES*>(m_Bound.depth);
            hasDepth = depth &&
                       (m_GL.Tables().FormatDesc(static_cast<uint32_t>(depth->formatRow)).flags & kGLFormatDepth) != 0;
        }
        if (hasDepth)
        {
            attachments[count++] = windowSystem ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
            attachments[count++] = windowSystem ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
        }
    }
    if (count > 0)
        m_GL.gl.glInvalidateFramebuffer(GL_FRAMEBUFFER, count, attachments);
    // Contents given up need no clear.
    if (depthAndStencil)
        DropHeldDepthClearOf(m_Bound.depth);
}

void FramebufferManagerGLES::InvalidateDefaultDepthStencil()
{
    if (!GetGraphicsCapsGLES().hasInvalidateFramebuffer)
        return;
    const bool isDefault = (m_BoundFramebuffer.name == m_DefaultFramebuffer.name &&
                            m_BoundFramebuffer.context == m_DefaultFramebuffer.context) ||
                           (m_BoundFramebuffer.name == 0 && m_DefaultFramebuffer.name == 0);
    if (!isDefault)
        return;
    const bool noColor[kMaxColorRenderTargets] = {};
    InvalidateAttachments(noColor, true);
}

void FramebufferManagerGLES::DestroySurface(RenderSurfaceGLES& surface,
                                            std::span<FramebufferManagerGLES* const> otherContexts)
{
    for (FramebufferManagerGLES* other : otherContexts)
    {
        if (other && other != this)
            other->QueueSurfaceDeletion(surface);
    }
    m_Device.PendingMipmaps().Remove(&surface);
    m_Cache.DeleteFramebuffersWithSurface(surface);
    DropHeldDepthClearOf(&surface);

    m_BoundFramebuffer = m_GL.GetFramebufferBinding(kGLFramebufferDraw);
    const bool activeReferenced = References(m_Active, &surface);
    const bool boundReferenced = References(m_Bound, &surface);
    m_ActiveValid = !activeReferenced;
    m_BoundValid = !boundReferenced;
    if (activeReferenced)
        ErrorString("RenderTexture warning: Destroying active render texture. Switching to main context.");
    RebindAfterChange();
    ReleaseSurfaceStorageGLES(m_Device, surface);
}

void FramebufferManagerGLES::RebindAfterChange()
{
    if (!m_BoundValid)
    {
        if (m_ActiveValid)
            BindBinding(kActiveBinding);
        else
        {
            BindBinding(kDefaultBinding);
            ActivateBinding(m_Default);
        }
    }
    else if (!m_ActiveValid)
        ActivateBinding(m_Default);
}

void FramebufferManagerGLES::QueueSurfaceDeletion(const RenderSurfaceGLES& surface)
{
    // A flag cleared by an earlier deletion stays cleared until the rebind it asks for has run.
    m_ActiveValid = !RemoveFrom(m_Active, &surface) && m_ActiveValid;
    m_BoundValid = !RemoveFrom(m_Bound, &surface) && m_BoundValid;
    DropHeldDepthClearOf(&surface);
    if (surface.textureId != 0)
        m_DeferredTextures.push_back(surface.textureId);
    if (surface.renderbuffer != 0)
        m_DeferredRenderbuffers.push_back(surface.renderbuffer);
    if (surface.stencilRenderbuffer != 0)
        m_DeferredRenderbuffers.push_back(surface.stencilRenderbuffer);
}

TextureBlitterGLES& FramebufferManagerGLES::GetBlitter()
{
    constexpr int kKeepAlphaVariant = 1;
    m_Blitter.Init(m_Device, kKeepAlphaVariant, false);
    return m_Blitter;
}

TextureBlitterGLES* FramebufferManagerGLES::GetDepthBlitter()
{
    return m_DepthBlitter.Init(m_Device, TextureBlitterGLES::kDepthCopyVariant, false) ? &m_DepthBlitter : nullptr;
}

void FramebufferManagerGLES::ForgetSurface(const RenderSurfaceBase& surface)
{
    DropHeldDepthClearOf(&surface);
    if (RemoveFrom(m_Bound, &surface))
        m_BindPending = true;
    if (References(m_Active, &surface))
        ActivateBinding(m_Default);
}

void FramebufferManagerGLES::ProcessDeferredDeletions()
{
    for (TextureID texture : m_DeferredTextures)
        m_Cache.DeleteFramebuffersWithTexture(texture);
    for (GLuint renderbuffer : m_DeferredRenderbuffers)
        m_Cache.DeleteFramebuffersWithRenderbuffer(renderbuffer);
    m_DeferredTextures.clear();
    m_DeferredRenderbuffers.clear();
}
