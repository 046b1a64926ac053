#include "Platform/iOS/GLES/EAGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <atomic>
#include <mutex>

#include "Platform/iOS/GLES/EAGLLayer.h"

namespace ios
{
// The group's own hidden context is the one every member shares with, so members may come and go in
// any order.
class EAGLSharegroup
{
public:
    int api = 0;
    int minorVersion = 0; // of the group's contexts: every member is made at the root's version
    EGLConfig config = nullptr;
    EGLContext root = EGL_NO_CONTEXT;
    ~EAGLSharegroup();
};

namespace
{
constexpr EGLint kPlatformSurfacelessMesa = 0x31DD;
constexpr EGLint kOpenGLES3Bit = 0x40;

EGLDisplay SharedDisplay()
{
    static EGLDisplay s_Display = EGL_NO_DISPLAY;
    static std::once_flag s_Once;
    std::call_once(s_Once,
                   []
                   {
                       using GetPlatformDisplayFn = EGLDisplay (*)(EGLenum, void*, const EGLint*);
                       auto getPlatformDisplay =
                           reinterpret_cast<GetPlatformDisplayFn>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
                       EGLDisplay display = EGL_NO_DISPLAY;
                       if (getPlatformDisplay)
                           display = getPlatformDisplay(kPlatformSurfacelessMesa, EGL_DEFAULT_DISPLAY, nullptr);
                       if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
                       {
                           display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
                           if (display != EGL_NO_DISPLAY && !eglInitialize(display, nullptr, nullptr))
                               display = EGL_NO_DISPLAY;
                       }
                       s_Display = display;
                   });
    return s_Display;
}

EGLConfig ChooseConfig(EGLDisplay display, int api)
{
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 api == kEAGLRenderingAPIOpenGLES3 ? kOpenGLES3Bit : EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
        return nullptr;
    return config;
}

EGLContext MakeEGLContext(EGLDisplay display, EGLConfig config, int api, int minorVersion, EGLContext share)
{
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, api, EGL_CONTEXT_MINOR_VERSION, minorVersion, EGL_NONE};
    eglBindAPI(EGL_OPENGL_ES_API);
    return eglCreateContext(display, config, share, attributes);
}

// OpenGL ES 3 contexts are asked for at the highest minor version the driver makes, so the device can
// reach the 3.1 features (compute) where they exist; a driver may also give exactly what it was asked.
constexpr int kHighestES3MinorVersion = 2;

thread_local std::shared_ptr<EAGLContext> t_CurrentContext;
std::atomic<uint64_t> s_NextSerial{1};
} // namespace

EAGLSharegroup::~EAGLSharegroup()
{
    if (root != EGL_NO_CONTEXT)
        eglDestroyContext(SharedDisplay(), root);
}

std::shared_ptr<EAGLContext> EAGLContext::Create(int api, std::shared_ptr<EAGLSharegroup> sharegroup)
{
    if (api != kEAGLRenderingAPIOpenGLES2 && api != kEAGLRenderingAPIOpenGLES3)
        return nullptr;
    EGLDisplay display = SharedDisplay();
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    if (sharegroup && sharegroup->api != api)
        return nullptr;
    if (!sharegroup)
    {
        EGLConfig config = ChooseConfig(display, api);
        if (!config)
            return nullptr;
        auto group = std::make_shared<EAGLSharegroup>();
        group->api = api;
        group->config = config;
        for (int minor = api == kEAGLRenderingAPIOpenGLES3 ? kHighestES3MinorVersion : 0;
             minor >= 0 && group->root == EGL_NO_CONTEXT; --minor)
        {
            group->minorVersion = minor;
            group->root = MakeEGLContext(display, config, api, minor, EGL_NO_CONTEXT);
        }
        if (group->root == EGL_NO_CONTEXT)
            return nullptr;
        sharegroup = std::move(group);
    }

    EGLContext context = MakeEGLContext(display, sharegroup->config, api, sharegroup->minorVersion, sharegroup->root);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, sharegroup->config, pbufferAttributes);
    if (surface == EGL_NO_SURFACE)
    {
        eglDestroyContext(display, context);
        return nullptr;
    }

    std::shared_ptr<EAGLContext> result(new EAGLContext());
    result->m_API = api;
    result->m_Serial = s_NextSerial.fetch_add(1, std::memory_order_relaxed);
    result->m_Sharegroup = std::move(sharegroup);
    result->m_Context = context;
    result->m_Surface = surface;
    return result;
}

EAGLContext::~EAGLContext()
{
    EGLDisplay display = SharedDisplay();
    eglDestroySurface(display, static_cast<EGLSurface>(m_Surface));
    eglDestroyContext(display, static_cast<EGLContext>(m_Context));
}

bool EAGLContext::SetCurrentContext(const std::shared_ptr<EAGLContext>& context)
{
    EGLDisplay display = SharedDisplay();
    eglBindAPI(EGL_OPENGL_ES_API);
    if (!context)
    {
        if (display != EGL_NO_DISPLAY)
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        t_CurrentContext.reset();
        return true;
    }
    auto surface = static_cast<EGLSurface>(context->m_Surface);
    if (!eglMakeCurrent(display, surface, surface, static_cast<EGLContext>(context->m_Context)))
        return false;
    t_CurrentContext = context;
    return true;
}

std::shared_ptr<EAGLContext> EAGLContext::CurrentContext()
{
    return t_CurrentContext;
}

bool EAGLContext::RenderbufferStorageFromDrawable(GLenum target, EAGLLayer* layer)
{
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    if (target != GL_RENDERBUFFER || bound == 0)
        return false;
    const auto renderbuffer = static_cast<GLuint>(bound);
    // New storage drops the pixels: a frame presented from it and not read yet is read first.
    if (auto it = m_Drawables.find(renderbuffer); it != m_Drawables.end())
        it->second.layer->ResolvePresentedFrame(*this, renderbuffer);
    if (!layer)
    {
        glRenderbufferStorage(target, GL_RGBA8, 0, 0);
        m_Drawables.erase(renderbuffer);
        return true;
    }
    const int width = layer->DrawablePixelWidth();
    const int height = layer->DrawablePixelHeight();
    if (width <= 0 || height <= 0)
        return false;
    glRenderbufferStorage(target, GL_RGBA8, width, height);
    m_Drawables[renderbuffer] = Drawable{layer, width, height};
    return true;
}

bool EAGLContext::PresentRenderbuffer(GLenum target)
{
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    auto it = m_Drawables.find(static_cast<GLuint>(bound));
    if (target != GL_RENDERBUFFER || it == m_Drawables.end())
        return false;
    const Drawable& drawable = it->second;
    // The frame's commands go to the device now, as a present hands the frame on; its pixels stay put.
    glFlush();
    drawable.layer->PresentRenderbuffer(shared_from_this(), it->first, drawable.width, drawable.height);
    return true;
}

bool EAGLContext::ReadRenderbuffer(GLuint renderbuffer, int width, int height, uint8_t* rgba)
{
    // The compositor's own read framebuffer: not one of the application's objects.
    if (m_PresentFramebuffer == 0)
        glGenFramebuffers(1, &m_PresentFramebuffer);
    // The read may come long after the present: whatever the application bound since is put back.
    const bool packBuffers = m_API >= kEAGLRenderingAPIOpenGLES3;
    GLint previousRead = 0;
    GLint previousAlignment = 4;
    GLint previousPackBuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    if (packBuffers)
        glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &previousPackBuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_PresentFramebuffer);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    const bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete)
    {
        if (previousPackBuffer != 0)
            glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
        if (previousPackBuffer != 0)
            glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(previousPackBuffer));
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
    return complete;
}
} // namespace ios
