#pragma once
#include <span>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/GfxDevice/opengles/FramebufferCacheGLES.h"
#include "Runtime/GfxDevice/opengles/RenderSurfaceGLES.h"
#include "Runtime/GfxDevice/opengles/TextureBlitterGLES.h"

class GfxDeviceGLES;
class GLWrapperGLES;

// The render targets of one GL context. Setting a target only records it; its framebuffer is bound,
// viewport and scissor applied and don't-care attachments invalidated or cleared when the device next
// needs the target (BeginPass). Owns the context's default framebuffer and the framebuffer cache, and
// defers the framebuffer deletions of surfaces destroyed while another context is current until this
// one is current again, since framebuffers may only be changed in their own context.
class FramebufferManagerGLES
{
public:
    enum Which
    {
        kDefaultBinding = 0,
        kActiveBinding = 1,
        kBoundBinding = 2,
    };

    FramebufferManagerGLES(GfxDeviceGLES& device, GLWrapperGLES& wrapper);
    FramebufferManagerGLES(const FramebufferManagerGLES&) = delete;
    FramebufferManagerGLES& operator=(const FramebufferManagerGLES&) = delete;

    // The out arguments (when given) receive the two default surfaces.
    void SetDefaultFramebuffer(RenderSurfaceGLES** colorOut, RenderSurfaceGLES** depthOut, GLuint name,
                               uintptr_t context);
    void SetDefaultSurfaces(const RenderSurfaceGLES& color, const RenderSurfaceGLES& depth, GLuint name,
                            uintptr_t context);
    void SetDefaultSurfacesWithNewFramebuffer(const RenderSurfaceGLES& color, const RenderSurfaceGLES& depth);
    // Back to the default framebuffer after a context switch.
    void ResetToDefault(RenderSurfaceGLES** colorOut, RenderSurfaceGLES** depthOut);
    // After GL state changed behind the device: the next pass binds and applies everything again.
    void ResetCachedBinding();

    void ActivateBinding(const RenderTargetSetup& binding);
    // With discard, the binding's colour 0 and depth surface are not loaded.
    void UseBinding(Which which, bool discard);
    void BindBinding(Which which);
    // Before each draw, clear or read of the target.
    void BeginPass();
    void SetViewport(const RectInt& rect);
    void SetScissor(const RectInt& rect);
    void ApplyViewport();
    void ApplyScissor();
    // Flags are the engine's clear flags. A back buffer's depth and stencil are held back until something
    // else touches the target, or a draw tests or writes them (see PerformHeldDepthClear): a frame that
    // uses neither, such as a camera over an empty scene or a 2D frame, then never fills them, a fill a
    // software rasterizer pays in full. A back buffer's depth is never sampled, so every reader of it goes
    // through the device's passes.
    void Clear(uint32_t flags, const float color[4], int stencilValue, float depthValue);
    // Before anything but a clear touches the bound target: the depth and stencil clear held for it is made
    // now, inside the scissor and with the values it was asked with, the states in effect kept.
    void PerformHeldDepthClear();

    void MarkDiscard(RenderSurfaceBase& surface);
    void FlushPendingDiscards();
    void InvalidateAttachments(const bool colorFlags[kMaxColorRenderTargets], bool depthAndStencil);
    // End of frame, before presenting.
    void InvalidateDefaultDepthStencil();

    // `otherContexts` are the managers of every other context, which queue the surface.
    void DestroySurface(RenderSurfaceGLES& surface, std::span<FramebufferManagerGLES* const> otherContexts);
    void QueueSurfaceDeletion(const RenderSurfaceGLES& surface);
    // A surface record about to be freed leaves the bindings; an active target it was in falls back to the
    // default framebuffer. No GL calls.
    void ForgetSurface(const RenderSurfaceBase& surface);
    void ProcessDeferredDeletions();
    // Drops the cached framebuffers without GL calls.
    void Destroy() { m_Cache.Forget(); }

    const RenderTargetSetup& ActiveBinding() const { return m_Active; }
    const RenderTargetSetup& BoundBinding() const { return m_Bound; }
    const RenderTargetSetup& DefaultBinding() const { return m_Default; }
    PerContextNameGLES ActiveFramebuffer() const { return m_ActiveFramebuffer; }
    PerContextNameGLES BoundFramebuffer() const { return m_BoundFramebuffer; }
    PerContextNameGLES DefaultFramebuffer() const { return m_DefaultFramebuffer; }
    bool IsBindPending() const { return m_BindPending; }
    // The context's blitter for copies a framebuffer blit cannot make: it keeps the source's alpha. Made on
    // first use; check its Program() before relying on it.
    TextureBlitterGLES& GetBlitter();
    // The depth-copy variant, made on first use; null where it cannot be made.
    TextureBlitterGLES* GetDepthBlitter();
    // Deletes the blitters' GL objects; their context must be current.
    void DestroyBlitter()
    {
        m_Blitter.Destroy(m_Device);
        m_DepthBlitter.Destroy(m_Device);
    }
    FramebufferCacheGLES& Cache() { return m_Cache; }
    const FramebufferCacheGLES& Cache() const { return m_Cache; }
    size_t DeferredDeletionCount() const { return m_DeferredTextures.size() + m_DeferredRenderbuffers.size(); }

private:
    struct HeldDepthClear
    {
        const RenderSurfaceBase* surface = nullptr;
        bool depth = false;
        bool stencil = false;
        float depthValue = 1.0f;
        int stencilValue = 0;
        // The rectangle the clear covers: the scissor when it was on, else the whole surface.
        bool scissored = false;
        RectInt rect{};
    };

    void HoldDepthClear(bool depth, bool stencil, float depthValue, int stencilValue);
    void DropHeldDepthClearOf(const RenderSurfaceBase* surface);
    void ResetDefaultSurfaces();
    void PointDefaultBindingAtDefaults();
    void RegisterDefaultFramebuffer(PerContextNameGLES framebuffer);
    void RebindAfterChange();

    GfxDeviceGLES& m_Device;
    GLWrapperGLES& m_GL;
    FramebufferCacheGLES m_Cache;

    RenderTargetSetup m_Default{};
    RenderTargetSetup m_Bound{};
    PerContextNameGLES m_BoundFramebuffer;
    RectInt m_AppliedViewport{};
    RectInt m_AppliedScissor{};
    bool m_BoundValid = false;
    RenderTargetSetup m_Active{};
    PerContextNameGLES m_ActiveFramebuffer;
    RectInt m_RequestedViewport{};
    RectInt m_RequestedScissor{};
    bool m_ActiveValid = false;
    bool m_BindPending = true;

    PerContextNameGLES m_DefaultFramebuffer;
    RenderSurfaceGLES m_DefaultColor{};
    RenderSurfaceGLES m_DefaultDepth{};
    std::vector<TextureID> m_DeferredTextures;
    std::vector<GLuint> m_DeferredRenderbuffers;
    TextureBlitterGLES m_Blitter;
    TextureBlitterGLES m_DepthBlitter;
    HeldDepthClear m_HeldDepthClear;
};
