#pragma once
#include <map>
#include <set>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/RenderSurfaceGLES.h"

class GfxDeviceGLES;

// What a framebuffer is built from: the storage of its surfaces and the part of them it renders to.
struct FramebufferKeyGLES
{
    uint32_t colorCount = 0;
    TextureID colorTextures[kMaxColorRenderTargets] = {};
    GLuint colorRenderbuffers[kMaxColorRenderTargets] = {};
    TextureID depthTexture = 0;
    GLuint depthRenderbuffer = 0;
    GLuint stencilRenderbuffer = 0;
    uint32_t mipLevel = 0;
    int32_t slice = 0;
    int32_t cubeFace = 0;
    bool hasDepth = false;
};

FramebufferKeyGLES MakeFramebufferKey(const RenderTargetSetup& binding);
bool operator<(const FramebufferKeyGLES& a, const FramebufferKeyGLES& b);
bool KeyReferencesSurface(const FramebufferKeyGLES& key, const RenderSurfaceGLES& surface);

// A binding of one colour surface and one depth surface (either may be null), whole, without cube face.
RenderTargetSetup MakeRenderTargetSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth);

// The framebuffers of one GL context, one per distinct set of attachments, made on first use.
class FramebufferCacheGLES
{
public:
    FramebufferCacheGLES(GfxDeviceGLES& device, PerContextNameGLES defaultFramebuffer)
        : m_Device(device), m_DefaultFramebuffer(defaultFramebuffer)
    {
    }

    PerContextNameGLES GetOrCreateFramebuffer(const RenderTargetSetup& binding);
    PerContextNameGLES GetOrCreateColorFramebuffer(RenderSurfaceBase* surface);
    PerContextNameGLES GetOrCreateDepthFramebuffer(RenderSurfaceBase* surface);
    // Files a framebuffer made elsewhere (the shell's) under the binding, replacing any entry. Its maker
    // deletes it: the cache only forgets it when its surfaces go.
    void RegisterFramebuffer(const RenderTargetSetup& binding, PerContextNameGLES framebuffer);
    // The framebuffer bound in place of a deleted one that was bound.
    void SetDefaultFramebuffer(PerContextNameGLES framebuffer) { m_DefaultFramebuffer = framebuffer; }
    void DeleteFramebuffersWithTexture(TextureID texture);
    // Deletes every framebuffer the surface is attached to; the draw binding stays unless it was one of them.
    void DeleteFramebuffersWithSurface(const RenderSurfaceGLES& surface);
    // Drops every entry without GL calls, for framebuffers whose context is gone or reset.
    void Forget()
    {
        m_Framebuffers.clear();
        m_Registered.clear();
    }
    // The framebuffer filed for the binding; none (name 0, no context) when there is none.
    PerContextNameGLES Find(const RenderTargetSetup& binding) const;
    void DeleteFramebuffersWithRenderbuffer(GLuint renderbuffer);
    size_t Count() const { return m_Framebuffers.size(); }

private:
    void DetachAndDelete(const FramebufferKeyGLES& key, PerContextNameGLES framebuffer);
    void Label(const RenderTargetSetup& binding, const FramebufferKeyGLES& key, GLuint framebuffer);

    GfxDeviceGLES& m_Device;
    PerContextNameGLES m_DefaultFramebuffer;
    std::map<FramebufferKeyGLES, PerContextNameGLES> m_Framebuffers;
    std::set<FramebufferKeyGLES> m_Registered; // the entries other code made
};
