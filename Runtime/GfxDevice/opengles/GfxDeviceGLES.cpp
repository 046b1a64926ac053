#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include <cstring>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/opengles/GLESSurfaceFunctions.h"

namespace
{
const GLESPlatformTable* s_Platform = nullptr;
}

void RegisterGLESPlatformTable(const GLESPlatformTable* table)
{
    s_Platform = table;
}

int32_t GraphicsFormatFromGLInternalFormat(GLenum internalFormat)
{
    switch (internalFormat)
    {
    case GL_RGBA8:
        return kGLESFormatRGBA8;
    case GL_DEPTH_COMPONENT24:
        return kGLESFormatDepth24;
    case GL_DEPTH24_STENCIL8:
        return kGLESFormatDepth24Stencil8;
    default:
        return kGLESFormatNone;
    }
}

GfxDeviceGLES::GfxDeviceGLES(GfxDeviceRenderer renderer) : GfxDevice(renderer) {}

GfxDeviceGLES::~GfxDeviceGLES()
{
    if (ios::EAGLContext::CurrentContext())
        ReleaseBackbufferBlitProgram(m_BackbufferBlit);
    GfxDevice::DeallocRenderSurface(m_BackBufferColor);
    GfxDevice::DeallocRenderSurface(m_BackBufferDepth);
}

bool GfxDeviceGLES::Initialize()
{
    if (!s_Platform || !s_Platform->initContext || !s_Platform->initContext())
        return false;
    GLint maxSamples = 1;
    if (HasES3API())
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    m_MaxSamples = maxSamples < 1 ? 1 : maxSamples;
    GraphicsCaps& caps = GraphicsCapsInstance();
    caps.maxSamples = m_MaxSamples;
    caps.unsupportedGPUText.clear();
    m_BackBufferColor = AllocRenderSurface(true);
    m_BackBufferDepth = AllocRenderSurface(false);
    return true;
}

namespace
{
uint64_t CurrentContextSerial()
{
    const std::shared_ptr<ios::EAGLContext> context = ios::EAGLContext::CurrentContext();
    return context ? context->Serial() : 0;
}
} // namespace

GfxDeviceGLES::BindingCache& GfxDeviceGLES::CurrentCache()
{
    return m_BindingCaches[CurrentContextSerial()];
}

const GfxDeviceGLES::BindingCache* GfxDeviceGLES::FindCurrentCache() const
{
    auto it = m_BindingCaches.find(CurrentContextSerial());
    return it == m_BindingCaches.end() ? nullptr : &it->second;
}

void GfxDeviceGLES::ResetCachedState()
{
    m_BindingCaches.clear();
}

void GfxDeviceGLES::BindFramebuffer(int target, GLuint framebuffer)
{
    const int index = target == 0 ? 0 : 1;
    BindingCache& cache = CurrentCache();
    if (cache.valid[index] && cache.framebuffer[index] == framebuffer)
        return;
    if (HasES3API())
    {
        glBindFramebuffer(index == 0 ? GL_DRAW_FRAMEBUFFER : GL_READ_FRAMEBUFFER, framebuffer);
        cache.framebuffer[index] = framebuffer;
        cache.valid[index] = true;
    }
    else
    {
        // GL ES 2 has one framebuffer binding for both.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        cache.framebuffer[0] = cache.framebuffer[1] = framebuffer;
        cache.valid[0] = cache.valid[1] = true;
    }
}

GLuint GfxDeviceGLES::BoundFramebuffer(int target) const
{
    const BindingCache* cache = FindCurrentCache();
    return cache ? cache->framebuffer[target == 0 ? 0 : 1] : 0;
}

void GfxDeviceGLES::CreateRenderSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth, int /*samples*/)
{
    m_SurfaceFramebuffers[{color, depth}] = BoundFramebuffer(0);
    // The pair may be the current target over its old framebuffer: the next set-up must bind again.
    if (m_TargetState.setup.color[0] == color && m_TargetState.setup.depth == depth)
        m_TargetState.setup = RenderTargetSetup{};
}

GLuint GfxDeviceGLES::FramebufferForSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth) const
{
    auto it = m_SurfaceFramebuffers.find({color, depth});
    return it == m_SurfaceFramebuffers.end() ? 0 : it->second;
}

void GfxDeviceGLES::SetTextureEntry(TextureID texture, const GLESTextureEntry& entry)
{
    m_Textures[texture] = entry;
}

const GLESTextureEntry* GfxDeviceGLES::FindTextureEntry(TextureID texture) const
{
    auto it = m_Textures.find(texture);
    return it == m_Textures.end() ? nullptr : &it->second;
}

void GfxDeviceGLES::ClearTarget(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    GLESFlushPendingTargetActions(m_TargetState);
    GLESClearTarget(*this, (clearFlags & kClearColor) != 0, (clearFlags & kClearDepth) != 0,
                    (clearFlags & kClearStencil) != 0, color, depth, stencil);
}

size_t GfxDeviceGLES::RenderSurfaceRecordSize(bool /*isColor*/) const
{
    return sizeof(RenderSurfaceGLES);
}

void GfxDeviceGLES::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    for (auto it = m_SurfaceFramebuffers.begin(); it != m_SurfaceFramebuffers.end();)
    {
        if (it->first.first == surface || it->first.second == surface)
            it = m_SurfaceFramebuffers.erase(it);
        else
            ++it;
    }
    for (int i = 0; i < kMaxColorRenderTargets; ++i)
    {
        if (m_TargetState.setup.color[i] == surface)
            m_TargetState.setup.color[i] = nullptr;
    }
    if (m_TargetState.setup.depth == surface)
        m_TargetState.setup.depth = nullptr;
    GfxDevice::DeallocRenderSurface(surface);
}

void GfxDeviceGLES::SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (!color || !depth || !m_BackBufferColor)
        return;
    std::memcpy(static_cast<void*>(m_BackBufferColor), color, sizeof(RenderSurfaceGLES));
    std::memcpy(static_cast<void*>(m_BackBufferDepth), depth, sizeof(RenderSurfaceGLES));
    m_BackBufferColor->backBuffer = 1;
    m_BackBufferDepth->backBuffer = 1;
}

void GfxDeviceGLES::DeleteTexture(TextureID texture)
{
    // Every GL object in the table belongs to whoever registered it (the shell's surfaces): dropping the
    // id must not delete a name that its owner may already have deleted and GL handed out again.
    m_Textures.erase(texture);
}

bool GfxDeviceGLES::ReadbackPixels(int x, int y, int width, int height, uint8_t* rgba)
{
    if (width <= 0 || height <= 0 || !rgba)
        return false;
    const GLuint framebuffer = FramebufferForSurfaces(m_TargetState.setup.color[0], m_TargetState.setup.depth);
    BindFramebuffer(1, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return glGetError() == GL_NO_ERROR;
}

void GfxDeviceGLES::SetRenderTargets(const RenderTargetSetup& setup)
{
    const GLuint framebuffer = FramebufferForSurfaces(setup.color[0], setup.depth);
    // The shell binds framebuffers of its own between frames (resolve, discard): an unchanged set-up
    // still needs its framebuffer bound again then.
    if (!(setup == m_TargetState.setup))
        GLESSetRenderTargetsDirect(m_TargetState, setup);
    BindFramebuffer(0, framebuffer);
}

GLESBlitProgram& GfxDeviceGLES::BackbufferBlit()
{
    if (m_BackbufferBlit.program == 0 && s_Platform && s_Platform->createBackbufferBlit)
        s_Platform->createBackbufferBlit();
    return m_BackbufferBlit;
}

void GfxDeviceGLES::PresentFrame()
{
    if (s_Platform && s_Platform->presentFrame)
        s_Platform->presentFrame();
}

void GfxDeviceGLES::FinishRendering()
{
    glFinish();
}

GfxDevice* CreateGLESDevice(GfxDeviceRenderer renderer)
{
    auto* device = new GfxDeviceGLES(renderer);
    if (!device->Initialize())
    {
        delete device;
        return nullptr;
    }
    return device;
}

GfxDeviceGLES* GetGLESDevice()
{
    GfxDevice* device = GfxDeviceInstance();
    if (!device || (device->GetRenderer() != kGfxRendererOpenGLES20 && device->GetRenderer() != kGfxRendererOpenGLES3x))
        return nullptr;
    return static_cast<GfxDeviceGLES*>(device);
}
