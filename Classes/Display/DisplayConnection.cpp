#include "Classes/Display/DisplayConnection.h"

#include <cmath>

#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/DisplaySurfaceBackend.h"
#include "Platform/iOS/GLES/EAGLContext.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Platform/iOS/UIKit/View.h"
#include "Platform/iOS/UIKit/Window.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
RenderingViewFactory s_RenderingViewFactory = nullptr;
}

void RegisterRenderingViewFactory(RenderingViewFactory factory)
{
    s_RenderingViewFactory = factory;
}

float DisplayScale(const ios::Screen& screen)
{
    if (screen.RespondsToNativeScale())
    {
        const double scale = screen.NativeScale();
        return std::isnan(scale) ? 1.0f : static_cast<float>(scale);
    }
    return static_cast<float>(screen.Scale());
}

DisplayConnection::DisplayConnection(std::shared_ptr<ios::Screen> screen) : m_Screen(std::move(screen))
{
    m_Screen->SetCurrentMode(m_Screen->PreferredMode());
    m_Screen->SetOverscanCompensation(ios::kScreenOverscanCompensationNone);
    m_ScreenSize = m_Screen->CurrentMode().size;
}

DisplayConnection::~DisplayConnection()
{
    if (m_Surface)
    {
        ScopedMutexLock lock(DisplayManager::Lock());
        if (const DisplaySurfaceBackend* backend = DisplaySurfaceBackendFor(m_Surface->api))
        {
            backend->releaseSystemSurface(m_Surface);
            backend->releaseTargetSurface(m_Surface);
            backend->releaseDepthBuffer(m_Surface);
            backend->releaseEngineSurfaces(m_Surface);
            backend->destroyRecord(m_Surface);
        }
        m_Surface = nullptr;
    }
    m_GLESContext.reset();
    m_View.reset();
    m_Window.reset();
}

void DisplayConnection::createWithWindow(std::shared_ptr<ios::Window> window, std::shared_ptr<ios::View> view)
{
    m_Window = std::move(window);
    m_View = std::move(view);
    const ios::Rect bounds = m_View->GetLayer().Bounds();
    const double scale = m_View->ContentScaleFactor();
    m_ScreenSize = {std::round(static_cast<float>(bounds.width)) * scale,
                    std::round(static_cast<float>(bounds.height)) * scale};
}

void DisplayConnection::createView(bool useForRendering, bool showRightAway)
{
    if (m_Screen == ios::Screen::Main())
    {
        ErrorString("DisplayConnection for mainScreen should be created with createWithWindow:andView:");
        return;
    }
    if (m_View)
        return;
    const ios::Rect bounds = m_Screen->Bounds();
    auto window = std::make_shared<ios::Window>(bounds);
    window->SetScreen(m_Screen);
    std::shared_ptr<ios::View> view;
    if (useForRendering && s_RenderingViewFactory)
        view = s_RenderingViewFactory(bounds);
    else
    {
        if (useForRendering)
            ErrorString("No rendering view is registered: the display gets a plain view");
        view = std::make_shared<ios::View>(bounds);
    }
    view->SetContentScaleFactor(DisplayScale(*m_Screen));
    createWithWindow(window, view);
    if (showRightAway)
    {
        m_Window->AddSubview(m_View);
        m_Window->MakeKeyAndVisible();
    }
}

void DisplayConnection::shouldShowWindow(bool show)
{
    if (!m_Window)
        return;
    m_Window->SetHidden(!show);
    m_Window->SetScreen(show ? m_Screen : nullptr);
}

void DisplayConnection::initRendering()
{
    if (m_Surface)
        return;
    const TessalyRenderingAPI api = SelectedRenderingAPI();
    const DisplaySurfaceBackend* backend = DisplaySurfaceBackendFor(api);
    if (!backend)
    {
        ErrorString("No display surface backend for the selected rendering API");
        return;
    }
    m_Surface = backend->createRecord(*this);
    if (m_Surface)
        m_Surface->api = api;
}

void DisplayConnection::setGLESContext(std::shared_ptr<ios::EAGLContext> context)
{
    m_GLESContext = std::move(context);
}

TessalyDisplaySurfaceGLES* DisplayConnection::surfaceGLES() const
{
    if (m_Surface && m_Surface->api == kRenderingAPIMetal)
    {
        ErrorString("_surface->api != apiMetal");
        return nullptr;
    }
    return static_cast<TessalyDisplaySurfaceGLES*>(m_Surface);
}

TessalyDisplaySurfaceBase* DisplayConnection::surfaceMTL() const
{
    if (m_Surface && m_Surface->api != kRenderingAPIMetal)
    {
        ErrorString("_surface->api == apiMetal");
        return nullptr;
    }
    return m_Surface;
}

void DisplayConnection::recreateSurface(const RenderingSurfaceParams& params)
{
    // Behind the threaded client the render thread takes the display lock at the edges of a frame, and
    // rebuilding the surfaces under it hands the device over: the render thread must be idle first.
    if (GfxDevice* device = GfxDeviceInstance(); device && device != ExecutingGfxDeviceInstance())
        device->FinishRendering();
    ScopedMutexLock lock(DisplayManager::Lock());
    if (!m_View)
        return;
    initRendering();
    TessalyDisplaySurfaceBase* s = m_Surface;
    if (!s)
        return;
    const DisplaySurfaceBackend* backend = DisplaySurfaceBackendFor(s->api);

    const ios::Rect bounds = m_View->GetLayer().Bounds();
    const double scale = DisplayScale(*m_Screen);
    const double systemW = bounds.width * scale;
    const double systemH = bounds.height * scale;
    m_ScreenSize = {systemW, systemH};

    const bool msaaSupported = backend->multisamplingSupported();
    const uint32_t oldSystemW = s->systemWidth;
    const uint32_t oldSystemH = s->systemHeight;
    const bool systemSizeChanged = oldSystemW != systemW || oldSystemH != systemH;
    const bool sampleCountChanged = msaaSupported && s->msaaSamples != params.msaaSampleCount;
    const bool renderSizeChanged = (params.renderW > 0 && static_cast<uint32_t>(params.renderW) != s->targetWidth) ||
                                   (params.renderH > 0 && static_cast<uint32_t>(params.renderH) != s->targetHeight) ||
                                   (params.renderW <= 0 && s->targetWidth != oldSystemW) ||
                                   (params.renderH <= 0 && s->targetHeight != oldSystemH);
    const bool depthChanged = s->disableDepthAndStencil != params.disableDepthAndStencil;
    const bool cacheChanged = s->useCVTextureCache != params.useCVTextureCache;

    s->disableDepthAndStencil = params.disableDepthAndStencil;
    s->systemWidth = static_cast<uint32_t>(systemW);
    s->systemHeight = static_cast<uint32_t>(systemH);
    s->targetWidth = params.renderW > 0 ? static_cast<uint32_t>(params.renderW) : s->systemWidth;
    s->targetHeight = params.renderH > 0 ? static_cast<uint32_t>(params.renderH) : s->systemHeight;
    s->msaaSamples = msaaSupported ? params.msaaSampleCount : 0;
    s->useCVTextureCache = params.useCVTextureCache;
    s->srgb = params.srgb;

    const bool systemSetup = systemSizeChanged || !backend->hasSystemSurface(s);
    if (systemSetup)
        backend->setupSystemSurface(s);
    const bool targetSetup = systemSizeChanged || renderSizeChanged || sampleCountChanged || cacheChanged;
    if (targetSetup)
        backend->setupTargetSurface(s);
    if (systemSizeChanged || renderSizeChanged || sampleCountChanged || depthChanged)
        backend->setupDepthBuffer(s);
    if (systemSetup || targetSetup)
        backend->setupEngineSurfaces(s);
}

void DisplayConnection::present()
{
    ScopedMutexLock lock(DisplayManager::Lock());
    if (!m_Surface)
        return;
    const DisplaySurfaceBackend* backend = DisplaySurfaceBackendFor(m_Surface->api);
    backend->preparePresent(m_Surface);
    backend->present(m_Surface);
    if (!m_NeedRecreateSurface)
        return;
    RenderingSurfaceParams params{m_Surface->msaaSamples,
                                  static_cast<int32_t>(m_RequestedRenderingSize.width),
                                  static_cast<int32_t>(m_RequestedRenderingSize.height),
                                  m_Surface->srgb,
                                  m_Surface->disableDepthAndStencil,
                                  m_Surface->cvTextureCache ? 1 : 0};
    recreateSurface(params);
    m_NeedRecreateSurface = false;
    m_RequestedRenderingSize = {static_cast<double>(m_Surface->targetWidth),
                                static_cast<double>(m_Surface->targetHeight)};
}

void DisplayConnection::requestRenderingResolution(ios::Size size)
{
    ScopedMutexLock lock(DisplayManager::Lock());
    m_RequestedRenderingSize = size;
    m_NeedRecreateSurface = true;
}
