#include "Classes/Tessaly/TessalyAppController.h"

#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/DisplaySurfaceGLES.h"
#include "Classes/Input/RenderPluginDelegate.h"
#include "Classes/Input/TouchQueue.h"
#include "Classes/Tessaly/ShellFrameDriver.h"
#include "Classes/Tessaly/ShellRenderingAPIProbe.h"
#include "Classes/Tessaly/ShellState.h"
#include "Classes/UI/TessalyDisplaySurfaceMTL.h"
#include "Classes/UI/TessalyView.h"
#include "Platform/iOS/RunLoop.h"
#include "Runtime/Input/TouchScreenKeyboard.h"
#include "Runtime/Player/EngineEntryPoints.h"
#include "Runtime/Player/FramePacing.h"
#include "Runtime/Player/Glue/ShellSettings.h"
#include "Runtime/Player/RenderingAPISelection.h"

void TessalyAppController::selectRenderingAPI()
{
    int apis[3] = {};
    const int count = EngineGetRenderingAPIs(3, apis);
    GetRenderingAPISelection().Select(apis, count, &ShellRenderingAPIProbe::Instance());
}

int TessalyAppController::renderingAPI() const
{
    return GetRenderingAPISelection().Selected();
}

void TessalyAppController::callbackFramerateChange(int framesPerSecond)
{
    if (m_DisplayLink != nullptr)
        m_DisplayLink->SetFrameInterval(DisplayLinkFrameInterval(framesPerSecond));
}

void TessalyAppController::createDisplayLink()
{
    if (m_DisplayLink != nullptr)
        return;
    m_DisplayLink = std::make_unique<ios::DisplayLink>([this] { repaintDisplayLink(); });
    callbackFramerateChange(EngineTargetFrameRate());
    m_DisplayLink->AddToRunLoop(ios::RunLoop::Main());
}

void TessalyAppController::destroyDisplayLink()
{
    if (m_DisplayLink == nullptr)
        return;
    m_DisplayLink->Invalidate();
    // The unload road runs inside the link's own callback: the link is freed once that has returned.
    std::shared_ptr<ios::DisplayLink> released(std::move(m_DisplayLink));
    ios::RunLoop::Main().PerformOnNextTurn([released] {});
}

void TessalyAppController::repaintDisplayLink()
{
    // Input arrives at the start of a frame (the scripted input): the headless run loop has no queue of
    // touches to let in between frames.
    ShellFrameBegin();
    ios::DisplayLink* link = m_DisplayLink.get();
    if (link == nullptr)
        return;
    link->SetPaused(true);
    if (!GetShellState().inBackground)
        repaint();
    // The frame may have quit through an unload, which destroys the link.
    if (m_DisplayLink.get() == link)
        link->SetPaused(false);
    ShellFrameEnd();
}

void TessalyAppController::repaint()
{
    checkOrientationRequest();
    if (m_TessalyView != nullptr)
        m_TessalyView->recreateGLESSurfaceIfNeeded();
    EngineShowPendingKeyboard();
    if (!EngineIsPaused())
        RunOneFrame();
}

void TessalyAppController::callbackGfxInited()
{
    if (renderingAPI() == kRenderingAPIMetal)
        InitRenderingMTL();
    else
        InitRenderingGLES();
    GetShellState().graphicsReady = true;
    shouldAttachRenderDelegate();
    if (m_RenderDelegate != nullptr && m_MainDisplay != nullptr)
        m_RenderDelegate->mainDisplayInited(m_MainDisplay->surface());
    if (m_TessalyView != nullptr)
        m_TessalyView->recreateGLESSurface();
    if (m_MainDisplay != nullptr)
        m_MainDisplay->surface()->allowScreenshot = true;
}

void TessalyAppController::callbackPresent(const void* /*frameStats*/)
{
    const ShellState& shell = GetShellState();
    if (shell.firstFramePending || shell.inBackground)
        return;
    DisplayManager::Instance().present();
}

void RunOneFrame()
{
    DisplayConnection* mainDisplay = DisplayManager::Instance().mainDisplay();
    ScopedCurrentContext context(mainDisplay != nullptr ? mainDisplay->surface() : nullptr);
    EngineUpdateInputDevices();
    EngineRunFrame();
}
