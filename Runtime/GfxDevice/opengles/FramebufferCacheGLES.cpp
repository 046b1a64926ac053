#include "Runtime/GfxDevice/opengles/FramebufferCacheGLES.h"

#include <cstring>
#include <tuple>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
bool IsDummy(const RenderSurfaceBase* surface)
{
    return surface && (surface->flags & kSurfaceCreateNoStorage) != 0;
}

const RenderSurfaceGLES* AsGLES(const RenderSurfaceBase* surface)
{
    return static_cast<const RenderSurfaceGLES*>(surface);
}

constexpr size_t kLabelSize = 128;

// A colour surface with a texture, at the set-up's mip level, slice or cube face.
void AttachColorTexture(GLWrapperGLES& wrapper, GLenum target, GLenum attachment, GLuint texture,
                        const RenderSurfaceGLES& surface, const RenderTargetSetup& binding)
{
    const auto& gl = wrapper.gl;
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    GLint level = binding.mipLevel;
    if (level > 0 && !gles.hasRenderToMipLevels)
    {
        WarningString("Warning: Rendering to mipmap levels other than zero is not supported on this device");
        level = 0;
    }
    switch (surface.dimension)
    {
    case kTexDim3D:
    case kTexDim2DArray:
    case kTexDimCubeArray:
        if (binding.depthSlice == -1 && gl.glFramebufferTexture)
            gl.glFramebufferTexture(target, attachment, texture, level);
        else
            gl.glFramebufferTextureLayer(target, attachment, texture, level,
                                         binding.depthSlice == -1 ? 0 : binding.depthSlice);
        break;
    case kTexDimCube:
        if (binding.depthSlice == -1 && gl.glFramebufferTexture)
            gl.glFramebufferTexture(target, attachment, texture, level);
        else
        {
            const int face = std::clamp(binding.cubeFace, 0, 5);
            gl.glFramebufferTexture2D(target, attachment, GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face),
                                      texture, level);
        }
        break;
    default:
        if (surface.samples > 1 && caps.hasMultisampleAutoResolve && gl.glFramebufferTexture2DMultisample)
            gl.glFramebufferTexture2DMultisample(target, attachment, GL_TEXTURE_2D, texture, level, surface.samples);
        else
            gl.glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, texture, level);
        break;
    }
}

// The depth surface and its stencil: from the depth texture, a stencil renderbuffer of its own, or the
// depth renderbuffer that carries both.
void AttachDepthSurface(GLWrapperGLES& wrapper, GLenum target, const TextureRecordGLES* record,
                        const RenderSurfaceGLES& depth)
{
    const auto& gl = wrapper.gl;
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const bool stencil = wrapper.Tables().FormatHasStencil(static_cast<uint32_t>(depth.formatRow));
    if (record && record->name != 0)
    {
        gl.glFramebufferTexture2D(target, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, record->name, 0);
        if (!stencil || gles.noDepthCubemap)
            gl.glFramebufferTexture2D(target, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        else if (depth.stencilRenderbuffer != 0)
            gl.glFramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth.stencilRenderbuffer);
        else
            gl.glFramebufferTexture2D(target, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, record->name, 0);
    }
    else
    {
        gl.glFramebufferRenderbuffer(target, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.renderbuffer);
        const GLuint stencilBuffer = !stencil                         ? 0
                                     : depth.stencilRenderbuffer != 0 ? depth.stencilRenderbuffer
                                                                      : depth.renderbuffer;
        gl.glFramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer);
    }
}
} // namespace

FramebufferKeyGLES MakeFramebufferKey(const RenderTargetSetup& binding)
{
    FramebufferKeyGLES key;
    int count = std::max(0, std::min(binding.colorCount, kMaxColorRenderTargets));
    if (count == 1 && (binding.color[0] == nullptr || IsDummy(binding.color[0])))
        count = 0;
    key.colorCount = static_cast<uint32_t>(count);
    for (int i = 0; i < count; ++i)
    {
        if (const RenderSurfaceGLES* color = AsGLES(binding.color[i]))
        {
            key.colorTextures[i] = color->textureId;
            key.colorRenderbuffers[i] = color->renderbuffer;
        }
    }
    if (binding.depth && !IsDummy(binding.depth))
    {
        const RenderSurfaceGLES* depth = AsGLES(binding.depth);
        key.hasDepth = true;
        key.depthTexture = depth->textureId;
        key.depthRenderbuffer = depth->renderbuffer;
        key.stencilRenderbuffer = depth->stencilRenderbuffer;
    }
    key.mipLevel = static_cast<uint32_t>(binding.mipLevel);
    key.slice = binding.depthSlice;
    key.cubeFace = binding.cubeFace;
    return key;
}

bool operator<(const FramebufferKeyGLES& a, const FramebufferKeyGLES& b)
{
    if (a.colorCount != b.colorCount)
        return a.colorCount < b.colorCount;
    for (uint32_t i = 0; i < a.colorCount; ++i)
    {
        if (a.colorTextures[i] != b.colorTextures[i])
            return a.colorTextures[i] < b.colorTextures[i];
        if (a.colorRenderbuffers[i] != b.colorRenderbuffers[i])
            return a.colorRenderbuffers[i] < b.colorRenderbuffers[i];
    }
    if (a.hasDepth != b.hasDepth)
        return a.hasDepth < b.hasDepth;
    if (a.hasDepth)
    {
        const auto depth = [](const FramebufferKeyGLES& k)
        { return std::tie(k.depthRenderbuffer, k.depthTexture, k.stencilRenderbuffer); };
        if (depth(a) != depth(b))
            return depth(a) < depth(b);
    }
    return std::tie(a.mipLevel, a.slice, a.cubeFace) < std::tie(b.mipLevel, b.slice, b.cubeFace);
}

bool KeyReferencesSurface(const FramebufferKeyGLES& key, const RenderSurfaceGLES& surface)
{
    if (key.hasDepth)
    {
        if ((surface.textureId != 0 && key.depthTexture == surface.textureId) ||
            (surface.renderbuffer != 0 && key.depthRenderbuffer == surface.renderbuffer) ||
            (surface.stencilRenderbuffer != 0 && key.stencilRenderbuffer == surface.stencilRenderbuffer))
            return true;
    }
    for (uint32_t i = 0; i < key.colorCount; ++i)
    {
        if ((surface.textureId != 0 && key.colorTextures[i] == surface.textureId) ||
            (surface.renderbuffer != 0 && key.colorRenderbuffers[i] == surface.renderbuffer))
            return true;
    }
    return false;
}

RenderTargetSetup MakeRenderTargetSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderTargetSetup binding{};
    binding.color[0] = color;
    binding.depth = depth;
    binding.colorCount = color ? 1 : 0;
    binding.mipLevel = 0;
    binding.cubeFace = -1;
    binding.depthSlice = 0;
    return binding;
}

PerContextNameGLES FramebufferCacheGLES::GetOrCreateFramebuffer(const RenderTargetSetup& binding)
{
    const FramebufferKeyGLES key = MakeFramebufferKey(binding);
    if (auto found = m_Framebuffers.find(key); found != m_Framebuffers.end())
        return found->second;

    GLWrapperGLES& wrapper = m_Device.GL();
    const auto& gl = wrapper.gl;
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const PerContextNameGLES framebuffer = wrapper.CreateFramebuffer();
    const PerContextNameGLES previous = wrapper.GetFramebufferBinding(kGLFramebufferDraw);
    wrapper.BindFramebuffer(kGLFramebufferDraw, framebuffer);
    const GLenum target = gles.framebufferTarget;

    for (uint32_t i = 0; i < key.colorCount; ++i)
    {
        const RenderSurfaceGLES* color = AsGLES(binding.color[i]);
        if (!color || IsDummy(color))
            continue;
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + i;
        const TextureRecordGLES* record = m_Device.FindTextureRecord(color->textureId);
        if (!record || record->name == 0 || color->formatRow == 0)
        {
            gl.glFramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, color->renderbuffer);
            continue;
        }
        AttachColorTexture(wrapper, target, attachment, record->name, *color, binding);
    }

    if (key.hasDepth)
    {
        const RenderSurfaceGLES* depth = AsGLES(binding.depth);
        AttachDepthSurface(wrapper, target, m_Device.FindTextureRecord(depth->textureId), *depth);
    }

    if (key.colorCount > 0 && gles.hasDrawBuffers)
    {
        GLenum buffers[kMaxColorRenderTargets];
        for (uint32_t i = 0; i < key.colorCount; ++i)
            buffers[i] = IsDummy(binding.color[i]) ? GL_NONE : GL_COLOR_ATTACHMENT0 + i;
        wrapper.DrawBuffers(static_cast<int>(key.colorCount), buffers);
    }
    else if (key.colorCount == 0 && gles.needsDrawBuffersNone)
    {
        const GLenum none = GL_NONE;
        wrapper.DrawBuffers(1, &none);
    }

    Label(binding, key, framebuffer.name);
    wrapper.BindFramebuffer(kGLFramebufferDraw, previous);
    m_Framebuffers[key] = framebuffer;
    return framebuffer;
}

void FramebufferCacheGLES::Label(const RenderTargetSetup& binding, const FramebufferKeyGLES& key, GLuint framebuffer)
{
    if (!GetGraphicsCapsGLES().hasDebugLabel)
        return;
    GLWrapperGLES& wrapper = m_Device.GL();
    char first[kLabelSize] = {};
    bool any = false;
    bool differ = false;
    const auto read = [&](const RenderSurfaceGLES* surface)
    {
        char label[kLabelSize] = {};
        GLsizei length = 0;
        if (surface->textureId != 0)
        {
            if (const TextureRecordGLES* record = m_Device.FindTextureRecord(surface->textureId))
                wrapper.GetObjectLabel(kGLLabelTexture, record->name, kLabelSize, &length, label);
        }
        else if (surface->renderbuffer != 0)
            wrapper.GetObjectLabel(kGLLabelRenderbuffer, surface->renderbuffer, kLabelSize, &length, label);
        if (!any)
            std::memcpy(first, label, kLabelSize);
        else if (std::strcmp(first, label) != 0)
            differ = true;
        any = true;
    };
    for (uint32_t i = 0; i < key.colorCount; ++i)
    {
        if (binding.color[i] && !IsDummy(binding.color[i]))
            read(AsGLES(binding.color[i]));
    }
    if (key.hasDepth)
        read(AsGLES(binding.depth));
    if (any && !differ)
        wrapper.SetObjectLabel(kGLLabelFramebuffer, framebuffer, first);
}

PerContextNameGLES FramebufferCacheGLES::GetOrCreateColorFramebuffer(RenderSurfaceBase* surface)
{
    return GetOrCreateFramebuffer(MakeRenderTargetSetup(surface, nullptr));
}

PerContextNameGLES FramebufferCacheGLES::GetOrCreateDepthFramebuffer(RenderSurfaceBase* surface)
{
    return GetOrCreateFramebuffer(MakeRenderTargetSetup(nullptr, surface));
}

void FramebufferCacheGLES::RegisterFramebuffer(const RenderTargetSetup& binding, PerContextNameGLES framebuffer)
{
    const FramebufferKeyGLES key = MakeFramebufferKey(binding);
    m_Framebuffers[key] = framebuffer;
    m_Registered.insert(key);
}

PerContextNameGLES FramebufferCacheGLES::Find(const RenderTargetSetup& binding) const
{
    const auto found = m_Framebuffers.find(MakeFramebufferKey(binding));
    return found == m_Framebuffers.end() ? PerContextNameGLES{0, kGLNoContext} : found->second;
}

void FramebufferCacheGLES::DetachAndDelete(const FramebufferKeyGLES& key, PerContextNameGLES framebuffer)
{
    if (m_Registered.erase(key) != 0)
        return;
    GLWrapperGLES& wrapper = m_Device.GL();
    const GLenum target = GetGraphicsCapsGLES().framebufferTarget;
    wrapper.BindFramebuffer(kGLFramebufferDraw, framebuffer);
    for (uint32_t i = 0; i < key.colorCount; ++i)
        wrapper.gl.glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, 0, 0);
    if (key.hasDepth)
    {
        wrapper.gl.glFramebufferRenderbuffer(target, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        wrapper.gl.glFramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    }
    wrapper.DeleteFramebuffer(framebuffer, m_DefaultFramebuffer);
}

void FramebufferCacheGLES::DeleteFramebuffersWithTexture(TextureID texture)
{
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        const FramebufferKeyGLES& key = it->first;
        bool names = key.hasDepth && key.depthTexture == texture;
        for (uint32_t i = 0; i < key.colorCount && !names; ++i)
            names = key.colorTextures[i] == texture;
        if (!names)
        {
            ++it;
            continue;
        }
        DetachAndDelete(key, it->second);
        it = m_Framebuffers.erase(it);
    }
}

void FramebufferCacheGLES::DeleteFramebuffersWithRenderbuffer(GLuint renderbuffer)
{
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        const FramebufferKeyGLES& key = it->first;
        bool names = key.hasDepth && (key.depthRenderbuffer == renderbuffer || key.stencilRenderbuffer == renderbuffer);
        for (uint32_t i = 0; i < key.colorCount && !names; ++i)
            names = key.colorRenderbuffers[i] == renderbuffer;
        if (!names || it->second.name == 0)
        {
            ++it;
            continue;
        }
        DetachAndDelete(key, it->second);
        it = m_Framebuffers.erase(it);
    }
}

void FramebufferCacheGLES::DeleteFramebuffersWithSurface(const RenderSurfaceGLES& surface)
{
    GLWrapperGLES& wrapper = m_Device.GL();
    const PerContextNameGLES remembered = wrapper.GetFramebufferBinding(kGLFramebufferDraw);
    bool rememberedDeleted = false;
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        if (!KeyReferencesSurface(it->first, surface))
        {
            ++it;
            continue;
        }
        // The window system's framebuffer filed under the surface is only forgotten.
        if (it->second.name != 0)
        {
            rememberedDeleted =
                rememberedDeleted || (it->second.name == remembered.name && it->second.context == remembered.context);
            DetachAndDelete(it->first, it->second);
        }
        it = m_Framebuffers.erase(it);
    }
    if (!rememberedDeleted)
        wrapper.BindFramebuffer(kGLFramebufferDraw, remembered);
}
