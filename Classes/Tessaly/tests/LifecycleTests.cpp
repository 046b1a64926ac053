#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "Classes/Services/NotificationStore.h"
#include "Classes/Tessaly/EngineShutdown.h"
#include "Classes/Tessaly/ShellState.h"
#include "Classes/Tessaly/TessalyAppController.h"
#include "Platform/iOS/Application.h"
#include "Platform/iOS/AtomicFile.h"
#include "Platform/iOS/NotificationCenter.h"
#include "Platform/iOS/RunLoop.h"
#include "Platform/iOS/Services/PropertyValue.h"
#include "Platform/iOS/UserDefaults.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Player/EngineEntryPoints.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/PlayerPrefs/PlayerPrefs.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"

namespace
{
// Counts the starts instead of bringing the engine's graphics up.
class CountingAppController : public TessalyAppController
{
public:
    void startTessaly(ios::Application&) override { m_Starts++; }
    int m_Starts = 0;
};

// The player pauses only with its build settings loaded, as in a started game.
class Lifecycle : public testing::Test
{
protected:
    void SetUp() override
    {
        m_BuildSettings =
            Object::Produce(BuildSettings::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
        SetGameManagerByIndex(kBuildSettingsManager, m_BuildSettings);
        GetShellState() = ShellState();
        TessalyPause(0);
    }
    void TearDown() override
    {
        ios::RunLoop::Main().RunPendingCalls();
        TessalyPause(0);
        GetShellState() = ShellState();
        SetGameManagerByIndex(kBuildSettingsManager, nullptr);
        DestroyObjectByInstanceID(m_BuildSettings->GetInstanceID());
    }

    ios::Application& m_Application = ios::Application::Shared();
    CountingAppController m_Controller;
    Object* m_BuildSettings = nullptr;
};

TEST_F(Lifecycle, ActivationsBeforeTheStartScheduleItOnce)
{
    m_Controller.DidBecomeActive(m_Application);
    m_Controller.DidBecomeActive(m_Application);
    EXPECT_EQ(m_Controller.m_Starts, 0) << "the start waits for the next run-loop turn";
    ios::RunLoop::Main().RunPendingCalls();
    m_Controller.DidBecomeActive(m_Application);
    ios::RunLoop::Main().RunPendingCalls();
    EXPECT_EQ(m_Controller.m_Starts, 1);
    EXPECT_TRUE(GetShellState().startScheduled);
}

TEST_F(Lifecycle, ResigningPausesARunningPlayerAndActivationResumesIt)
{
    GetShellState().engineStarted = true;
    const std::string preferences = ios::UserDefaults::Standard().FilePath();
    std::remove(preferences.c_str());
    PlayerPrefsSetInt("level", 7);
    m_Controller.WillResignActive(m_Application);
    EXPECT_TRUE(EngineIsPaused());
    EXPECT_TRUE(GetShellState().inBackground);
    const std::optional<std::string> written = ios::ReadWholeFile(preferences);
    ASSERT_TRUE(written.has_value()) << "the pause writes the preferences to " << preferences;
    EXPECT_NE(written->find("level"), std::string::npos);
    m_Controller.DidBecomeActive(m_Application);
    EXPECT_FALSE(EngineIsPaused());
    EXPECT_FALSE(GetShellState().inBackground);
}

TEST_F(Lifecycle, APlayerTheScriptsPausedStaysPausedAcrossResignAndActivation)
{
    GetShellState().engineStarted = true;
    m_Controller.setPaused(true);
    m_Controller.WillResignActive(m_Application);
    EXPECT_TRUE(GetShellState().pausedOnResign);
    m_Controller.DidBecomeActive(m_Application);
    EXPECT_TRUE(m_Controller.paused());
}

TEST_F(Lifecycle, BeforeTheEngineStartsResignOnlyMarksTheApplicationInactive)
{
    m_Controller.WillResignActive(m_Application);
    EXPECT_FALSE(EngineIsPaused());
    EXPECT_TRUE(GetShellState().inBackground);
}

TEST_F(Lifecycle, AQuitHandlerKeepsTheProcessAliveAndStopsRepainting)
{
    int calls = 0;
    m_Controller.setQuitHandler([&calls] { calls++; });
    QuitApplication();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(GetShellState().inBackground);
}

TEST_F(Lifecycle, OpeningAURLPublishesItWithEveryKeyAndAnswersYes)
{
    std::vector<ios::Notification> posted;
    const int token = ios::NotificationCenter::Default().AddObserver(
        "kTessalyOnOpenURL", [&posted](const ios::Notification& notification) { posted.push_back(notification); });
    const std::string url = "tessaly://level/2";
    EXPECT_TRUE(m_Controller.OpenURL(&url, nullptr, nullptr));
    ios::NotificationCenter::Default().RemoveObserver(token);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].object, &m_Controller);
    EXPECT_EQ(posted[0].userInfo.at("url"), url);
    EXPECT_EQ(posted[0].userInfo.count("sourceApplication"), 1u);
    EXPECT_EQ(posted[0].userInfo.count("annotation"), 1u);
}

TEST_F(Lifecycle, ARemoteNotificationIsRepublishedStoredAndAnsweredWithNoNewData)
{
    int posted = 0;
    const int token = ios::NotificationCenter::Default().AddObserver(
        "kTessalyDidReceiveRemoteNotification",
        [&posted, this](const ios::Notification& notification) { posted += notification.object == &m_Controller; });
    const size_t storedBefore = ReceivedRemoteNotifications().size();
    int fetchResult = -1;
    m_Controller.DidReceiveRemoteNotification(ios::PropertyValue::Dictionary(),
                                              [&fetchResult](int result) { fetchResult = result; });
    ios::NotificationCenter::Default().RemoveObserver(token);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(ReceivedRemoteNotifications().size(), storedBefore + 1);
    EXPECT_EQ(fetchResult, 1);
}

int s_QuitCallbacks = 0;
void CountQuitCallback()
{
    s_QuitCallbacks++;
}

// The system may terminate an application whose quit handler kept it alive after the engine was torn
// down: the second tear-down must not run the engine's shutdown again.
TEST(EngineShutdown, ASecondCleanupLeavesTheTornDownEngineAlone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            EngineCallbacks::Get().playerQuitting.Register(&CountQuitCallback);
            EngineCleanupPlayer();
            EngineCleanupPlayer();
            std::_Exit(s_QuitCallbacks == 1 ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}
} // namespace
