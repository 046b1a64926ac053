#include "Classes/Tessaly/TessalyAppController.h"

#include <cstdlib>

#include "Classes/Display/DisplayManager.h"
#include "Classes/Input/MotionSensors.h"
#include "Classes/Input/TouchQueue.h"
#include "Classes/Services/NotificationStore.h"
#include "Classes/Tessaly/EngineShutdown.h"
#include "Classes/Tessaly/ShellState.h"
#include "Classes/UI/TessalyView.h"
#include "Platform/iOS/NotificationCenter.h"
#include "Platform/iOS/RunLoop.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/EngineEntryPoints.h"
#include "Runtime/Player/Glue/ShellSettings.h"
#include "Runtime/Player/PlayerStartup.h"

namespace tessalyappcontrollerdetail
{
const char* const kControllerFile = "Classes/TessalyAppController";
constexpr int kStartedTwiceLine = 122;
constexpr int kFetchResultNoData = 1;

TessalyAppController* s_Current = nullptr;

// The in-background behaviours that pause the player while the application is inactive.
bool PausesWhenInactive(int behaviour)
{
    return behaviour == 0 || behaviour == 1;
}
} // namespace tessalyappcontrollerdetail

TessalyAppController::TessalyAppController()
{
    tessalyappcontrollerdetail::s_Current = this;
}

TessalyAppController::~TessalyAppController()
{
    if (tessalyappcontrollerdetail::s_Current == this)
        tessalyappcontrollerdetail::s_Current = nullptr;
}

TessalyAppController* TessalyAppController::Current()
{
    return tessalyappcontrollerdetail::s_Current;
}

void TessalyAppController::WillResignActive(ios::Application& /*application*/)
{
    PrintToConsole("-> applicationWillResignActive()\n");
    ShellState& shell = GetShellState();
    if (shell.engineStarted)
    {
        EngineSetPlayerFocus(false);
        shell.pausedOnResign = EngineIsPaused();
        if (!shell.pausedOnResign && tessalyappcontrollerdetail::PausesWhenInactive(EngineAppInBackgroundBehavior()))
        {
            // One more frame delivers the queued pause message; the pause itself then sends none.
            EngineWillPause();
            repaint();
            TessalyPause(1);
            ios::RunLoop::Main().PerformOnNextTurn(
                [this]
                {
                    if (!GetShellState().inBackground || m_RootView == nullptr)
                        return;
                    m_SnapshotView = createSnapshotView();
                    if (m_SnapshotView != nullptr)
                        m_RootView->AddSubview(m_SnapshotView);
                });
        }
    }
    shell.inBackground = true;
}

void TessalyAppController::DidEnterBackground(ios::Application& /*application*/)
{
    PrintToConsole("-> applicationDidEnterBackground()\n");
}

void TessalyAppController::WillEnterForeground(ios::Application& /*application*/)
{
    PrintToConsole("-> applicationWillEnterForeground()\n");
    if (GetShellState().engineStarted && m_TessalyView != nullptr)
        m_TessalyView->recreateGLESSurfaceIfNeeded();
}

void TessalyAppController::DidBecomeActive(ios::Application& application)
{
    PrintToConsole("-> applicationDidBecomeActive()\n");
    removeSnapshotView();
    ShellState& shell = GetShellState();
    if (shell.engineStarted)
    {
        if (EngineIsPaused() && !shell.pausedOnResign)
        {
            EngineWillResume();
            TessalyPause(0);
        }
        EngineSetPlayerFocus(true);
    }
    else if (!shell.startScheduled)
    {
        shell.startScheduled = true;
        ios::RunLoop::Main().PerformOnNextTurn([this, &application] { startTessaly(application); });
    }
    shell.inBackground = false;
}

void TessalyAppController::DidReceiveMemoryWarning(ios::Application& /*application*/)
{
    PrintToConsole("WARNING -> applicationDidReceiveMemoryWarning()\n");
}

void TessalyAppController::WillTerminate(ios::Application& /*application*/)
{
    PrintToConsole("-> applicationWillTerminate()\n");
    EngineCleanupPlayer();
    StopMotionSensors();
}

bool TessalyAppController::OpenURL(const std::string* url, const std::string* sourceApplication,
                                   const std::string* annotation)
{
    ios::Notification notification;
    notification.name = "kTessalyOnOpenURL";
    notification.object = this;
    notification.userInfo["url"] = url != nullptr ? *url : std::string();
    notification.userInfo["sourceApplication"] = sourceApplication != nullptr ? *sourceApplication : std::string();
    notification.userInfo["annotation"] = annotation != nullptr ? *annotation : std::string();
    ios::NotificationCenter::Default().Post(notification);
    return true;
}

void TessalyAppController::PostDelegateNotification(const char* name)
{
    ios::Notification notification;
    notification.name = name;
    notification.object = this;
    ios::NotificationCenter::Default().Post(notification);
}

void TessalyAppController::DidReceiveLocalNotification(const ios::LocalNotification& notification)
{
    PostDelegateNotification("kTessalyDidReceiveLocalNotification");
    EngineAddLocalNotification(notification);
}

void TessalyAppController::DidReceiveRemoteNotification(const ios::PropertyValue& payload)
{
    PostDelegateNotification("kTessalyDidReceiveRemoteNotification");
    EngineAddRemoteNotification(payload);
}

void TessalyAppController::DidReceiveRemoteNotification(const ios::PropertyValue& payload,
                                                        const std::function<void(int)>& completion)
{
    DidReceiveRemoteNotification(payload);
    if (completion)
        completion(tessalyappcontrollerdetail::kFetchResultNoData);
}

void TessalyAppController::DidRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& deviceToken)
{
    PostDelegateNotification("kTessalyDidRegisterForRemoteNotificationsWithDeviceToken");
    EngineSetDeviceToken(deviceToken);
}

void TessalyAppController::DidFailToRegisterForRemoteNotificationsWithError(const char* localizedDescription)
{
    PostDelegateNotification("kTessalyDidFailToRegisterForRemoteNotificationsWithError");
    EngineSetRemoteNotificationError(localizedDescription);
}

bool TessalyAppController::paused() const
{
    return EngineIsPaused();
}

void TessalyAppController::setPaused(bool paused)
{
    TessalyPause(paused ? 1 : 0);
}

void TessalyAppController::startTessaly(ios::Application& /*application*/)
{
    if (GetShellState().engineStarted)
    {
        ReportMessage("[TessalyAppController startTessaly:] called after Tessaly has been initialized", 0,
                      tessalyappcontrollerdetail::kControllerFile, tessalyappcontrollerdetail::kStartedTwiceLine,
                      kLogAssert, 0);
    }
    // The engine has printed why it could not start.
    if (!EngineInitApplicationGraphics(false))
        std::exit(1);
    // The graphics stage ends with the shell's sensors and the first frame's touch set-up.
    StartMotionSensors();
    EngineInitTouchInput();
    EngineLoadApplication();
    showGameUI();
    createDisplayLink();
    EngineSetPlayerFocus(true);
}
