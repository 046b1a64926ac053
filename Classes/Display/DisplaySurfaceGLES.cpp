#include "Classes/Display/DisplaySurfaceGLES.h"

#include <GLES3/gl3.h>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/GLESContextGlue.h"
#include "Platform/iOS/GLES/EAGLContext.h"
#include "Platform/iOS/GLES/EAGLLayer.h"
#include "Platform/iOS/GLES/GLObjects.h"
#include "Platform/iOS/UIKit/View.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"
#include "Runtime/Scenes/ScreenshotCapture.h"

namespace
{
constexpr GLenum kColorFormatRGBA8 = 0x8058;
constexpr GLenum kDepthFormatPacked = 0x88F0;
constexpr GLenum kDepthFormat24 = 0x81A6;
constexpr int kDrawBinding = 0;
constexpr int kReadBinding = 1;

GLESDisplayCapabilities s_Caps;

bool UsesES3API(const TessalyDisplaySurfaceGLES* s)
{
    return s->context && s->context->API() > ios::kEAGLRenderingAPIOpenGLES2;
}

bool Multisampled(const TessalyDisplaySurfaceGLES* s)
{
    return s_Caps.multisampling && s->msaaSamples > 1;
}

// Unbinds a framebuffer from both cached bindings before deleting it: GL drops the binding of a
// deleted name, and a cache still holding it would skip the bind of a new framebuffer given that name.
void DeleteFramebuffer(uint32_t& framebuffer)
{
    if (framebuffer == 0)
        return;
    EngineGLESBindFramebuffer(kDrawBinding, 0);
    EngineGLESBindFramebuffer(kReadBinding, 0);
    glDeleteFramebuffers(1, &framebuffer);
    framebuffer = 0;
}

void DeleteRenderbuffer(uint32_t& renderbuffer)
{
    if (renderbuffer == 0)
        return;
    glDeleteRenderbuffers(1, &renderbuffer);
    renderbuffer = 0;
}

void MultisampleStorage(const TessalyDisplaySurfaceGLES* s, GLenum format)
{
    if (UsesES3API(s))
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s->msaaSamples, format, s->targetWidth, s->targetHeight);
    else if (ios::RenderbufferStorageMultisampleAPPLEFn storage = ios::RenderbufferStorageMultisampleAPPLE())
        storage(GL_RENDERBUFFER, s->msaaSamples, format, s->targetWidth, s->targetHeight);
}

void Discard(const TessalyDisplaySurfaceGLES* s, GLenum target, GLsizei count, const GLenum* attachments)
{
    if (UsesES3API(s))
        glInvalidateFramebuffer(target, count, attachments);
    else if (ios::DiscardFramebufferEXTFn discard = ios::DiscardFramebufferEXT())
        discard(GL_FRAMEBUFFER, count, attachments);
}

void DestroySurface(RenderSurfaceBase*& surface)
{
    if (!surface)
        return;
    EngineDestroyRenderSurface(surface);
    surface = nullptr;
}

TessalyDisplaySurfaceGLES* AsGLES(TessalyDisplaySurfaceBase* surface)
{
    return static_cast<TessalyDisplaySurfaceGLES*>(surface);
}
} // namespace

void InitRenderingGLES()
{
    InitRenderingGLESForAPI(SelectedRenderingAPI());
}

void InitRenderingGLESForAPI(TessalyRenderingAPI api)
{
    if (api != kRenderingAPIOpenGLES2 && api != kRenderingAPIOpenGLES3)
    {
        ErrorString("api == apiOpenGLES2 || api == apiOpenGLES3");
        return;
    }
    if (api == kRenderingAPIOpenGLES2)
    {
        s_Caps.discard = EngineGLESHasExtension("GL_EXT_discard_framebuffer");
        s_Caps.multisampling = EngineGLESHasExtension("GL_APPLE_framebuffer_multisample");
        s_Caps.packedDepthStencil = EngineGLESHasExtension("GL_OES_packed_depth_stencil");
    }
    else
        s_Caps = GLESDisplayCapabilities{true, true, true};
}

const GLESDisplayCapabilities& GLESDisplayCaps()
{
    return s_Caps;
}

std::shared_ptr<ios::EAGLContext> CreateSharedEAGLContext(const ios::EAGLContext& parent)
{
    return ios::EAGLContext::Create(parent.API(), parent.Sharegroup());
}

bool MakeCurrentEAGLContext(ios::EAGLContext* context)
{
    return ios::EAGLContext::SetCurrentContext(context ? context->shared_from_this() : nullptr);
}

ScopedCurrentContext::ScopedCurrentContext(ios::EAGLContext* wanted)
{
    m_Previous = ios::EAGLContext::CurrentContext();
    if (wanted && wanted != m_Previous.get())
        m_Switched = MakeCurrentEAGLContext(wanted);
}

ScopedCurrentContext::ScopedCurrentContext(const TessalyDisplaySurfaceBase* surface)
    : ScopedCurrentContext(surface && surface->api != kRenderingAPIMetal
                               ? static_cast<const TessalyDisplaySurfaceGLES*>(surface)->context
                               : nullptr)
{
}

ScopedCurrentContext::~ScopedCurrentContext()
{
    if (m_Switched)
        ios::EAGLContext::SetCurrentContext(m_Previous);
}

void SetupSystemSurfaceGLES(TessalyDisplaySurfaceGLES* s)
{
    ScopedCurrentContext scope(s);
    ReleaseSystemSurfaceGLES(s);
    if (!s->layer || !s->context)
    {
        ErrorString("The display's view has no GL layer: no system surface");
        return;
    }
    s->layer->SetOpaque(true);
    s->layer->SetDrawableProperties({false, ios::kEAGLColorFormatRGBA8});
    s->colorFormat = kColorFormatRGBA8;

    s->systemColorRB = ios::GenRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, s->systemColorRB);
    s->context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, s->layer);
    s->systemFB = ios::GenFramebuffer();
    EngineGLESBindFramebuffer(kDrawBinding, s->systemFB);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s->systemColorRB);
}

void ReleaseSystemSurfaceGLES(TessalyDisplaySurfaceGLES* s)
{
    ScopedCurrentContext scope(s);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    EngineGLESBindFramebuffer(kDrawBinding, 0);
    if (s->systemColorRB)
    {
        glBindRenderbuffer(GL_RENDERBUFFER, s->systemColorRB);
        if (s->context)
            s->context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, nullptr);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        DeleteRenderbuffer(s->systemColorRB);
    }
    // Without a rendering target the depth buffer hangs on the system framebuffer and goes with it.
    if (!s->targetFB && !s->msaaFB)
        DeleteRenderbuffer(s->depthRB);
    DeleteFramebuffer(s->systemFB);
}

void SetupTargetSurfaceGLES(TessalyDisplaySurfaceGLES* s)
{
    ScopedCurrentContext scope(s);
    ReleaseTargetSurfaceGLES(s);
    if (s->targetWidth != s->systemWidth || s->targetHeight != s->systemHeight || s->useCVTextureCache)
    {
        // No video texture caches on this platform: the rendering texture is an ordinary GL texture.
        s->targetColorTexture = ios::GenTexture();
        GLint previousTexture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
        glBindTexture(GL_TEXTURE_2D, s->targetColorTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, s->targetWidth, s->targetHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        s->targetFB = ios::GenFramebuffer();
        EngineGLESBindFramebuffer(kDrawBinding, s->targetFB);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s->targetColorTexture, 0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    }
    if (Multisampled(s))
    {
        s->msaaColorRB = ios::GenRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, s->msaaColorRB);
        s->msaaFB = ios::GenFramebuffer();
        EngineGLESBindFramebuffer(kDrawBinding, s->msaaFB);
        MultisampleStorage(s, s->colorFormat);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s->msaaColorRB);
    }
}

void ReleaseTargetSurfaceGLES(TessalyDisplaySurfaceGLES* s)
{
    ScopedCurrentContext scope(s);
    if (s->targetColorTexture && !s->cvTextureCacheTexture)
        glDeleteTextures(1, &s->targetColorTexture);
    s->targetColorTexture = 0;
    EngineGLESBindFramebuffer(kDrawBinding, 0);
    EngineGLESBindFramebuffer(kReadBinding, 0);
    DeleteFramebuffer(s->targetFB);
    DeleteRenderbuffer(s->msaaColorRB);
    DeleteFramebuffer(s->msaaFB);
}

void SetupDepthBufferGLES(TessalyDisplaySurfaceGLES* s)
{
    ScopedCurrentContext scope(s);
    ReleaseDepthBufferGLES(s);
    if (s->disableDepthAndStencil)
        return;
    s->depthFormat = s_Caps.packedDepthStencil ? kDepthFormatPacked : kDepthFormat24;
    s->depthRB = ios::GenRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, s->depthRB);
    if (!Multisampled(s))
        glRenderbufferStorage(GL_RENDERBUFFER, s->depthFormat, s->targetWidth, s->targetHeight);
    else
        MultisampleStorage(s, s->depthFormat);
    EngineGLESBindFramebuffer(kDrawBinding, s->msaaFB ? s->msaaFB : s->targetFB ? s->targetFB : s->systemFB);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s->depthRB);
    if (s_Caps.packedDepthStencil)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s->depthRB);
}

void ReleaseDepthBufferGLES(TessalyDisplaySurfaceGLES* s)
{
    ScopedCurrentContext scope(s);
    DeleteRenderbuffer(s->depthRB);
}

void SetupEngineSurfacesGLES(TessalyDisplaySurfaceGLES* s)
{
    // Framebuffers belong to one context: register them from the record's.
    ScopedCurrentContext scope(s);
    const RenderSurfaceDesc targetDesc{static_cast<int32_t>(s->targetWidth), static_cast<int32_t>(s->targetHeight), 1,
                                       s->msaaSamples, 1};
    const RenderSurfaceDesc systemDesc{static_cast<int32_t>(s->systemWidth), static_cast<int32_t>(s->systemHeight), 1,
                                       1, 1};

    uint32_t framebuffer = s->systemFB;
    GLuint texture = 0;
    GLuint renderbuffer = s->systemColorRB;
    if (s->msaaFB)
    {
        framebuffer = s->msaaFB;
        renderbuffer = s->msaaColorRB;
    }
    else if (s->targetFB)
    {
        framebuffer = s->targetFB;
        texture = s->targetColorTexture;
        renderbuffer = 0;
    }

    s->engineColorBuffer = EngineGLESCreateRenderBufferSurface(s->engineColorBuffer, true, texture, renderbuffer,
                                                               s->colorFormat, targetDesc);
    if (s->depthRB)
        s->engineDepthBuffer =
            EngineGLESCreateRenderBufferSurface(s->engineDepthBuffer, false, 0, s->depthRB, s->depthFormat, targetDesc);
    else
        s->engineDepthBuffer = EngineInitRenderSurface(s->engineDepthBuffer, false, targetDesc);
    EngineGLESBindFramebuffer(kDrawBinding, framebuffer);
    EngineGLESCreateRenderSurface(s->engineColorBuffer, s->engineDepthBuffer, s->msaaSamples);

    DestroySurface(s->systemColorBuffer);
    DestroySurface(s->systemDepthBuffer);
    DestroySurface(s->resolvedColorBuffer);
    if (!s->msaaFB && !s->targetFB)
        return;

    s->systemColorBuffer =
        EngineGLESCreateRenderBufferSurface(nullptr, true, 0, s->systemColorRB, s->colorFormat, systemDesc);
    s->systemDepthBuffer = EngineInitRenderSurface(nullptr, false, systemDesc);
    EngineGLESBindFramebuffer(kDrawBinding, s->systemFB);
    EngineGLESCreateRenderSurface(s->systemColorBuffer, s->systemDepthBuffer, 1);
    if (s->msaaFB && s->targetFB)
        s->resolvedColorBuffer =
            EngineGLESCreateRenderBufferSurface(nullptr, true, s->targetColorTexture, 0, s->colorFormat, targetDesc);
}

void ReleaseEngineSurfacesGLES(TessalyDisplaySurfaceGLES* s)
{
    DestroySurface(s->engineColorBuffer);
    DestroySurface(s->systemColorBuffer);
    DestroySurface(s->engineDepthBuffer);
    DestroySurface(s->systemDepthBuffer);
    DestroySurface(s->resolvedColorBuffer);
}

void PreparePresentGLES(TessalyDisplaySurfaceGLES* s)
{
    ScopedCurrentContext scope(s);
    if (Multisampled(s) && s->msaaFB)
    {
        const uint32_t resolveTarget = s->targetFB ? s->targetFB : s->systemFB;
        EngineGLESBindFramebuffer(kReadBinding, s->msaaFB);
        EngineGLESBindFramebuffer(kDrawBinding, resolveTarget);
        const GLenum depthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        if (UsesES3API(s) || s_Caps.discard)
            Discard(s, GL_READ_FRAMEBUFFER, 2, depthStencil);
        if (UsesES3API(s))
            glBlitFramebuffer(0, 0, s->targetWidth, s->targetHeight, 0, 0, s->targetWidth, s->targetHeight,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        else if (ios::ResolveMultisampleFramebufferAPPLEFn resolve = ios::ResolveMultisampleFramebufferAPPLE())
            resolve();
    }

    // The screenshot reads the resolved frame, before it is copied to the system surface.
    if (s->allowScreenshot && HasPendingScreenshot())
    {
        EngineGLESBindFramebuffer(kReadBinding, s->targetFB ? s->targetFB : s->systemFB);
        CapturePendingScreenshot();
    }

    if (s->targetColorTexture)
    {
        ScopedCurrentContext mainScope(MainDisplayGLESContext());
        if (!s->systemColorBuffer || !s->systemDepthBuffer)
        {
            ErrorString("surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
            return;
        }
        EngineBlitToSystemSurface(s->resolvedColorBuffer ? s->resolvedColorBuffer : s->engineColorBuffer,
                                  s->systemColorBuffer, s->systemDepthBuffer);
    }

    if (!s_Caps.discard)
        return;
    const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    if (s->msaaFB)
    {
        EngineGLESBindFramebuffer(kReadBinding, s->msaaFB);
        Discard(s, GL_READ_FRAMEBUFFER, 3, all);
    }
    if (s->targetFB)
    {
        EngineGLESBindFramebuffer(kDrawBinding, s->targetFB);
        Discard(s, GL_DRAW_FRAMEBUFFER, 3, all);
    }
    EngineGLESBindFramebuffer(kDrawBinding, s->systemFB);
    Discard(s, GL_DRAW_FRAMEBUFFER, 2, all + 1);
}

void PresentSurfaceGLES(TessalyDisplaySurfaceGLES* s)
{
    if (!s->context || !s->systemColorRB)
        return;
    ScopedCurrentContext scope(s);
    glBindRenderbuffer(GL_RENDERBUFFER, s->systemColorRB);
    s->context->PresentRenderbuffer(GL_RENDERBUFFER);
}

namespace
{
TessalyDisplaySurfaceBase* CreateRecordGLES(DisplayConnection& connection)
{
    auto* record = new TessalyDisplaySurfaceGLES();
    if (connection.view())
        record->layer = dynamic_cast<ios::EAGLLayer*>(&connection.view()->GetLayer());
    const std::shared_ptr<ios::EAGLContext> mainContext = ShellEAGLContext();
    std::shared_ptr<ios::EAGLContext> context = mainContext ? CreateSharedEAGLContext(*mainContext) : nullptr;
    record->context = context.get();
    connection.setGLESContext(std::move(context));
    return record;
}

void DestroyRecordGLES(TessalyDisplaySurfaceBase* surface)
{
    TessalyDisplaySurfaceGLES* record = AsGLES(surface);
    record->layer = nullptr;
    delete record;
}

const DisplaySurfaceBackend s_Backend = {
    &CreateRecordGLES,
    &DestroyRecordGLES,
    [](const TessalyDisplaySurfaceBase* s) { return static_cast<const TessalyDisplaySurfaceGLES*>(s)->systemFB != 0; },
    [](const TessalyDisplaySurfaceBase* s) { return static_cast<const TessalyDisplaySurfaceGLES*>(s)->systemFB != 0; },
    [] { return s_Caps.multisampling; },
    [](TessalyDisplaySurfaceBase* s) { SetupSystemSurfaceGLES(AsGLES(s)); },
    [](TessalyDisplaySurfaceBase* s) { ReleaseSystemSurfaceGLES(AsGLES(s)); },
    [](TessalyDisplaySurfaceBase* s) { SetupTargetSurfaceGLES(AsGLES(s)); },
    [](TessalyDisplaySurfaceBase* s) { ReleaseTargetSurfaceGLES(AsGLES(s)); },
    [](TessalyDisplaySurfaceBase* s) { SetupDepthBufferGLES(AsGLES(s)); },
    [](TessalyDisplaySurfaceBase* s) { ReleaseDepthBufferGLES(AsGLES(s)); },
    [](TessalyDisplaySurfaceBase* s) { SetupEngineSurfacesGLES(AsGLES(s)); },
    [](TessalyDisplaySurfaceBase* s) { ReleaseEngineSurfacesGLES(AsGLES(s)); },
    [](TessalyDisplaySurfaceBase* s) { PreparePresentGLES(AsGLES(s)); },
    [](TessalyDisplaySurfaceBase* s) { PresentSurfaceGLES(AsGLES(s)); },
    [](TessalyDisplaySurfaceBase* s) { BeginFrameGLES(AsGLES(s)); },
    [](TessalyDisplaySurfaceBase* s) { EndFrameGLES(AsGLES(s)); },
};
} // namespace

const DisplaySurfaceBackend& GLESDisplaySurfaceBackend()
{
    return s_Backend;
}
