#include "Classes/Tessaly/TessalyAppController.h"

#include <cstdlib>
#include <string>

#include "Classes/Display/DisplayManager.h"
#include "Classes/Input/ActivityIndicator.h"
#include "Classes/Input/KeyboardDelegate.h"
#include "Classes/Input/OrientationSupport.h"
#include "Classes/Input/SplashScreen.h"
#include "Classes/Tessaly/ShellFrameDriver.h"
#include "Classes/Tessaly/ShellState.h"
#include "Classes/UI/BundleInfo.h"
#include "Classes/UI/TessalyView.h"
#include "Classes/UI/TessalyViewController.h"
#include "Platform/iOS/RunLoop.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Platform/iOS/UIKit/Window.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"
#include "Runtime/Player/EngineEntryPoints.h"

namespace tessalyappcontrollerviewsdetail
{
const char* const kViewHandlingFile = "Classes/TessalyAppController+ViewHandling";

void ReportBrokenContract(const char* message, int line)
{
    ReportMessage(message, 0, kViewHandlingFile, line, kLogAssert, 0);
}
// The bundle's "Tessaly_LoadingActivityIndicatorStyle", -1 when absent.
int LoadingActivityIndicatorStyle()
{
    std::string value;
    if (!BundleInfoValue("Tessaly_LoadingActivityIndicatorStyle", &value))
        return -1;
    return std::atoi(value.c_str());
}
} // namespace tessalyappcontrollerviewsdetail

std::shared_ptr<TessalyView> TessalyAppController::createTessalyView()
{
    return TessalyView::initFromMainScreen();
}

std::shared_ptr<ios::ViewController> TessalyAppController::createAutorotatingTessalyViewController()
{
    return std::make_shared<TessalyDefaultViewController>();
}

std::shared_ptr<ios::ViewController>
TessalyAppController::createTessalyViewControllerForOrientation(ios::InterfaceOrientation orientation)
{
    switch (orientation)
    {
    case ios::kInterfaceOrientationPortrait:
        return std::make_shared<TessalyPortraitOnlyViewController>();
    case ios::kInterfaceOrientationPortraitUpsideDown:
        return std::make_shared<TessalyPortraitUpsideDownOnlyViewController>();
    case ios::kInterfaceOrientationLandscapeRight:
        return std::make_shared<TessalyLandscapeRightOnlyViewController>();
    case ios::kInterfaceOrientationLandscapeLeft:
        return std::make_shared<TessalyLandscapeLeftOnlyViewController>();
    default:
        tessalyappcontrollerviewsdetail::ReportBrokenContract("bad UIInterfaceOrientation provided", 62);
        return nullptr;
    }
}

std::shared_ptr<ios::ViewController>
TessalyAppController::createRootViewControllerForOrientation(ios::InterfaceOrientation orientation)
{
    if (orientation < ios::kInterfaceOrientationPortrait || orientation > ios::kInterfaceOrientationLandscapeLeft)
    {
        tessalyappcontrollerviewsdetail::ReportBrokenContract("Bad UIInterfaceOrientation provided", 68);
        return nullptr;
    }
    std::shared_ptr<ios::ViewController>& cached = m_ViewControllerForOrientation[orientation];
    if (cached == nullptr)
        cached = createTessalyViewControllerForOrientation(orientation);
    return cached;
}

std::shared_ptr<ios::ViewController> TessalyAppController::createRootViewController()
{
    std::shared_ptr<ios::ViewController> controller;
    if (EngineIsAutoRotationRequested())
    {
        if (m_ViewControllerForOrientation[0] == nullptr)
            m_ViewControllerForOrientation[0] = createAutorotatingTessalyViewController();
        controller = m_ViewControllerForOrientation[0];
    }
    else
    {
        controller = createRootViewControllerForOrientation(ClampInterfaceOrientation(GetRequestedOrientation()));
    }
    if (m_CurOrientation == ios::kInterfaceOrientationUnknown && controller != nullptr)
        updateAppOrientation(ControllerInterfaceOrientation(*controller));
    return controller;
}

void TessalyAppController::updateAppOrientation(ios::InterfaceOrientation orientation)
{
    m_CurOrientation = orientation;
    m_TessalyView->willRotateToOrientation(orientation, ios::kInterfaceOrientationUnknown);
    m_TessalyView->didRotate();
}

void TessalyAppController::willStartWithViewController(const std::shared_ptr<ios::ViewController>& controller)
{
    m_TessalyView->SetContentScaleFactor(DisplayScale(*ios::Screen::Main()));
    m_TessalyView->SetAutoresizingMask(ios::kViewAutoresizingFlexibleWidth | ios::kViewAutoresizingFlexibleHeight);
    m_RootView = m_TessalyView;
    controller->SetView(m_RootView);
    controller->SetWantsFullScreenLayout(true);
}

void TessalyAppController::willTransitionToViewController(const std::shared_ptr<ios::ViewController>& toController,
                                                          const std::shared_ptr<ios::ViewController>& fromController)
{
    if (fromController != nullptr)
        fromController->SetView(nullptr);
    toController->SetView(m_RootView);
}

void TessalyAppController::transitionToViewController(const std::shared_ptr<ios::ViewController>& controller)
{
    // A bad orientation was reported where the controller was asked for; the current one stays.
    if (controller == nullptr)
        return;
    willTransitionToViewController(controller, m_RootController);
    m_RootController = controller;
    m_Window->SetRootViewController(controller);
    m_RootView->LayoutSubviews();
}

void TessalyAppController::interfaceWillChangeOrientationTo(ios::InterfaceOrientation orientation)
{
    const ios::InterfaceOrientation oldOrientation = m_CurOrientation;
    m_CurOrientation = orientation;
    m_TessalyView->willRotateToOrientation(orientation, oldOrientation);
}

void TessalyAppController::interfaceDidChangeOrientationFrom(ios::InterfaceOrientation /*orientation*/)
{
    m_TessalyView->didRotate();
}

void TessalyAppController::orientInterface(ios::InterfaceOrientation orientation)
{
    const bool autorotating = m_RootController != nullptr && m_RootController == m_ViewControllerForOrientation[0];
    if (orientation == m_CurOrientation && !autorotating)
        return;
    KeyboardDelegate::StartReorientation();

    const ios::InterfaceOrientation oldOrientation = m_CurOrientation;
    interfaceWillChangeOrientationTo(orientation);
    transitionToViewController(createRootViewControllerForOrientation(orientation));
    interfaceDidChangeOrientationFrom(oldOrientation);

    // The status bar's orientation is the main screen's interface orientation.
    ios::Screen::Main()->SetInterfaceOrientation(orientation);
    KeyboardDelegate::FinishReorientation();
}

void TessalyAppController::checkOrientationRequest()
{
    if (!EngineHasOrientationRequest())
        return;
    if (EngineIsAutoRotationRequested())
    {
        if (m_RootController == nullptr || m_RootController != m_ViewControllerForOrientation[0])
        {
            transitionToViewController(createRootViewController());
            ios::ViewController::AttemptRotationToDeviceOrientation();
        }
    }
    else
    {
        orientTessaly(ClampInterfaceOrientation(GetRequestedOrientation()));
    }
    EngineClearOrientationRequest();
}

ios::ViewController* TessalyAppController::topMostController() const
{
    ios::ViewController* controller = m_Window != nullptr ? m_Window->RootViewController().get() : nullptr;
    while (controller != nullptr && controller->PresentedViewController() != nullptr)
        controller = controller->PresentedViewController();
    return controller;
}

std::shared_ptr<ios::View> TessalyAppController::createSnapshotView()
{
    // The view model keeps no pixels: the snapshot is a view over the same frame, covering the game.
    return std::make_shared<ios::View>(m_RootView->Frame());
}

void TessalyAppController::createUI()
{
    if (m_TessalyView == nullptr)
        tessalyappcontrollerviewsdetail::ReportBrokenContract("_tessalyView should be inited at this point", 148);
    if (m_Window == nullptr)
        tessalyappcontrollerviewsdetail::ReportBrokenContract("_window should be inited at this point", 149);

    m_RootController = createRootViewController();
    if (m_RootController != nullptr)
        willStartWithViewController(m_RootController);
    if (m_RootView == nullptr)
        tessalyappcontrollerviewsdetail::ReportBrokenContract("_rootView  should be inited at this point", 155);
    if (m_RootController == nullptr)
        tessalyappcontrollerviewsdetail::ReportBrokenContract("_rootController should be inited at this point", 156);

    m_Window->MakeKeyAndVisible();
    ios::View::SetAnimationsEnabled(false);
    ShowSplashScreen(m_Window.get());
    const int style = tessalyappcontrollerviewsdetail::LoadingActivityIndicatorStyle();
    if (style >= 0)
        ShowActivityIndicator(SplashScreen::Instance(), style);
}

void TessalyAppController::showGameUI()
{
    HideActivityIndicator();
    HideSplashScreen();
    m_TessalyView->recreateGLESSurface();

    m_Window->AddSubview(m_RootView);
    m_Window->SetRootViewController(m_RootController);
    m_Window->BringSubviewToFront(m_RootView.get());

    ShellState& shell = GetShellState();
    shell.engineStarted = true;
    shell.firstFramePending = true;
    ShellFrameBegin();
    if (!EngineIsPaused())
        RunOneFrame();
    shell.firstFramePending = false;

    repaint();
    ios::View::SetAnimationsEnabled(true);
    ShellFrameEnd();
}

std::shared_ptr<ios::Window> MainDisplayWindow()
{
    DisplayConnection* mainDisplay = DisplayManager::Instance().mainDisplay();
    return mainDisplay != nullptr ? mainDisplay->window() : nullptr;
}

void TessalyAppController::removeSnapshotView()
{
    ios::RunLoop::Main().PerformOnNextTurn(
        [this]
        {
            if (m_SnapshotView == nullptr)
                return;
            m_SnapshotView->RemoveFromSuperview();
            m_SnapshotView.reset();
        });
}
