#include "Classes/UI/TessalyView.h"

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/DisplaySurfaceBackend.h"
#include "Classes/Input/OrientationSupport.h"
#include "Classes/Input/RenderPluginDelegate.h"
#include "Classes/Input/TouchQueue.h"
#include "Classes/UI/GameViewHost.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Runtime/GfxDevice/DisplayEntryPoints.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"
#include "Runtime/Player/EngineEntryPoints.h"

namespace
{
mtl::MetalLayer* MetalLayerOf(ios::View& view)
{
    return dynamic_cast<mtl::MetalLayer*>(&view.GetLayer());
}

RenderPluginDelegate* RenderDelegateResponding(RenderPluginDelegate::Message message)
{
    GameViewHost* host = GetGameViewHost();
    RenderPluginDelegate* delegate = host ? host->RenderDelegate() : nullptr;
    return delegate && delegate->RespondsTo(message) ? delegate : nullptr;
}

bool EngineStarted()
{
    return GetGameViewHost() && GetGameViewHost()->IsEngineStarted();
}

TessalyDisplaySurfaceBase* MainDisplaySurface()
{
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    return main ? main->surface() : nullptr;
}
} // namespace

TessalyView::TessalyView(const ios::Rect& frame) : TessalyRenderingView(frame) {}

std::shared_ptr<TessalyView> TessalyView::initWithFrame(const ios::Rect& frame, double scale)
{
    auto view = std::make_shared<TessalyView>(frame);
    view->initImpl(frame, scale);
    return view;
}

std::shared_ptr<TessalyView> TessalyView::initFromMainScreen()
{
    const ios::Screen& screen = *ios::Screen::Main();
    return initWithFrame(screen.Bounds(), DisplayScale(screen));
}

void TessalyView::initImpl(const ios::Rect& frame, double scale)
{
    SetMultipleTouchEnabled(true);
    SetExclusiveTouch(true);
    SetContentScaleFactor(scale);
    SetIsAccessibilityElement(true);
    SetAccessibilityTraits(ios::kAccessibilityTraitAllowsDirectInteraction);
    onUpdateSurfaceSize({frame.width, frame.height});
    if (mtl::MetalLayer* layer = MetalLayerOf(*this))
        layer->SetFramebufferOnly(false);
}

void TessalyView::onUpdateSurfaceSize(ios::Size size)
{
    m_SurfaceSize = size;
    const ios::Size pixels{size.width * ContentScaleFactor(), size.height * ContentScaleFactor()};
    m_CurOrientation = EngineUpdateScreenSizeAndOrientation(static_cast<int>(static_cast<unsigned>(pixels.width)),
                                                            static_cast<int>(static_cast<unsigned>(pixels.height)),
                                                            contentOrientation());
    if (mtl::MetalLayer* layer = MetalLayerOf(*this))
        layer->SetDrawableSize(pixels);
}

void TessalyView::LayoutSubviews()
{
    const ios::Rect bounds = Bounds();
    if (!ios::SameSize(m_SurfaceSize, {bounds.width, bounds.height}))
        m_RecreateView = true;
    onUpdateSurfaceSize({bounds.width, bounds.height});
    // Copied: an observer may change the subviews.
    const auto subviews = Subviews();
    for (const auto& subview : subviews)
    {
        if (auto* observer = dynamic_cast<TessalyViewLayoutObserver*>(subview.get()))
            observer->onTessalyUpdateViewLayout();
    }
    TessalyRenderingView::LayoutSubviews();
}

void TessalyView::willRotateToOrientation(ios::InterfaceOrientation to, ios::InterfaceOrientation from)
{
    if (from == ios::kInterfaceOrientationUnknown)
        m_CurOrientation = ScreenOrientationOf(to);
    else
        m_CurOrientation = ScreenOrientationOf(OrientationAfterTransform(ClampInterfaceOrientation(m_CurOrientation),
                                                                         TransformBetweenOrientations(from, to)));
}

void TessalyView::didRotate()
{
    if (m_RecreateView)
        recreateGLESSurface();
    if (EngineStarted() && !EngineIsPaused())
        GetGameViewHost()->RunOneFrame();
}

void TessalyView::recreateGLESSurfaceIfNeeded()
{
    const TessalyDisplaySurfaceBase* surface = MainDisplaySurface();
    if (surface && !m_RecreateView)
    {
        int requestedWidth = 0;
        int requestedHeight = 0;
        EngineGetRequestedResolution(&requestedWidth, &requestedHeight);
        const DisplaySurfaceBackend* backend = DisplaySurfaceBackendFor(surface->api);
        const bool multisampling = backend && backend->multisamplingSupported && backend->multisamplingSupported();
        const bool unchanged = surface->targetWidth == static_cast<uint32_t>(requestedWidth) &&
                               surface->targetHeight == static_cast<uint32_t>(requestedHeight) &&
                               (surface->disableDepthAndStencil != 0) == EngineDisableDepthAndStencilBuffers() &&
                               (!multisampling || surface->msaaSamples == EngineQualityAntiAliasing(0)) &&
                               (surface->srgb != 0) == EngineUsesLinearColorSpace();
        if (unchanged)
            return;
    }
    recreateGLESSurface();
}

void TessalyView::recreateGLESSurface()
{
    GameViewHost* host = GetGameViewHost();
    if (host && host->IsGraphicsReady())
    {
        RenderingSurfaceParams params{};
        params.msaaSampleCount = EngineQualityAntiAliasing(0);
        EngineGetRequestedResolution(&params.renderW, &params.renderH);
        params.srgb = EngineUsesLinearColorSpace() ? 1 : 0;
        params.disableDepthAndStencil = EngineDisableDepthAndStencilBuffers() ? 1 : 0;
        params.useCVTextureCache = 0;
        if (RenderPluginDelegate* delegate =
                RenderDelegateResponding(RenderPluginDelegate::kBeforeMainDisplaySurfaceRecreate))
            delegate->onBeforeMainDisplaySurfaceRecreate(&params);

        DisplayConnection* main = DisplayManager::Instance().mainDisplay();
        if (main)
        {
            main->recreateSurface(params);
            EngineRecreateGLESSurface(main->surface()->engineColorBuffer, main->surface()->engineDepthBuffer);
            // The engine's screen is the surface it now renders to: a requested resolution other than the
            // display's would otherwise be laid out at the display's size and cut off.
            SetScreenSizeFromSurface(static_cast<int>(main->surface()->targetWidth),
                                     static_cast<int>(main->surface()->targetHeight));
        }
        if (RenderPluginDelegate* delegate =
                RenderDelegateResponding(RenderPluginDelegate::kAfterMainDisplaySurfaceRecreate))
            delegate->onAfterMainDisplaySurfaceRecreate();

        if (host->IsEngineStarted())
        {
            host->SetFirstFramePending(true);
            if (!EngineIsPaused())
                host->RunOneFrame();
            host->SetFirstFramePending(false);
        }
    }
    m_RecreateView = false;
}

void TessalyView::TouchesBegan(const ios::TouchSet& touches, const ios::TouchEvent& event)
{
    EngineTouchesBegan(touches, event);
}

void TessalyView::TouchesMoved(const ios::TouchSet& touches, const ios::TouchEvent& event)
{
    EngineTouchesMoved(touches, event);
}

void TessalyView::TouchesEnded(const ios::TouchSet& touches, const ios::TouchEvent& event)
{
    EngineTouchesEnded(touches, event);
}

void TessalyView::TouchesCancelled(const ios::TouchSet& touches, const ios::TouchEvent& event)
{
    EngineTouchesCancelled(touches, event);
}
