#include "Classes/Tessaly/TessalyAppController.h"

#include <cstdlib>

#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/GLESContextGlue.h"
#include "Classes/Input/KeyboardDelegate.h"
#include "Classes/Input/ShellInputEnvironment.h"
#include "Classes/Tessaly/EngineShutdown.h"
#include "Classes/Tessaly/ShellGameViewHost.h"
#include "Classes/Tessaly/ShellModules.h"
#include "Classes/UI/TessalyRenderingView.h"
#include "Classes/UI/TessalyView.h"
#include "Platform/iOS/Bundle.h"
#include "Platform/iOS/Input/ScriptedInput.h"
#include "Platform/iOS/UIKit/DeviceOrientation.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Platform/iOS/UIKit/Window.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/EngineEntryPoints.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"

namespace tessalyappcontrollerlaunchdetail
{
// What the engine and the views below the delegate call back into it, wired before the engine starts.
void ConnectEngineCallbacks()
{
    InstallShellGameViewHost();
    SetShellNotifyGfxInited(
        []
        {
            if (TessalyAppController* controller = TessalyAppController::Current())
                controller->callbackGfxInited();
        });
    SetFramerateChangeCallback(
        [](int framesPerSecond)
        {
            if (TessalyAppController* controller = TessalyAppController::Current())
                controller->callbackFramerateChange(framesPerSecond);
        });
    SetShellPresentCallback(
        [](const GLESFrameStats& stats)
        {
            if (TessalyAppController* controller = TessalyAppController::Current())
                controller->callbackPresent(&stats);
        });
    ShellShutdownRoutines routines;
    routines.cleanupPlayer = EngineCleanupPlayer;
    routines.quitApplication = QuitApplication;
    routines.unloadApplication = UnloadApplication;
    SetShellShutdownRoutines(routines);
}

ScreenOrientation GameViewContentOrientation()
{
    TessalyAppController* controller = TessalyAppController::Current();
    return controller != nullptr && controller->tessalyView() != nullptr
               ? controller->tessalyView()->contentOrientation()
               : kPortrait;
}

// Touches and sensors read the game view and its content orientation from here on, and scripted
// touches reach the game view; launch runs once.
void InstallInputEnvironment(ios::View* gameView)
{
    static ShellInputEnvironment environment(gameView, &GameViewContentOrientation);
    SetInputEnvironment(&environment);
    ios::ScriptedInput::Main().SetTouchView(gameView);
}
} // namespace tessalyappcontrollerlaunchdetail

bool TessalyAppController::DidFinishLaunching(ios::Application& /*application*/)
{
    PrintToConsole("-> applicationDidFinishLaunching()\n");
    tessalyappcontrollerlaunchdetail::ConnectEngineCallbacks();
    if (!ios::IsGeneratingDeviceOrientationNotifications())
        ios::BeginGeneratingDeviceOrientationNotifications();

    // The engine has printed why it could not start.
    if (!EngineInitApplicationNoGraphics(ios::Bundle::MainBundlePath().c_str()))
        std::exit(1);
    RegisterShellModules();

    selectRenderingAPI();
    TessalyRenderingView::InitializeForAPI(renderingAPI());

    m_Window = std::make_shared<ios::Window>(ios::Screen::Main()->Bounds());
    m_TessalyView = createTessalyView();
    tessalyappcontrollerlaunchdetail::InstallInputEnvironment(m_TessalyView.get());

    DisplayManager::Initialize();
    m_MainDisplay = DisplayManager::Instance().mainDisplay();
    m_MainDisplay->createWithWindow(m_Window, m_TessalyView);

    createUI();
    preStartTessaly();
    KeyboardDelegate::Initialize();
    return true;
}

void RegisterTessalyAppControllerClass()
{
    ios::RegisterApplicationDelegateClass(
        "TessalyAppController", [] { return std::unique_ptr<ios::ApplicationDelegate>(new TessalyAppController()); });
}
