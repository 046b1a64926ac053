#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/GameCode/PlayerPause.h"
#include "Runtime/GameCode/tests/GameCodeTestSupport.h"

namespace
{
class FakeApplicationState : public ApplicationStateService, public SceneShutdownService
{
public:
    void SetAudioPaused(bool paused) override { calls.push_back(paused ? "audio paused" : "audio resumed"); }
    void StopAudio() override { calls.push_back("audio stopped"); }
    void NotifyPauseStateChanged() override { calls.push_back("time"); }
    void ApplicationDidEnterBackground() override { calls.push_back("background"); }
    void ApplicationWillQuit() override { calls.push_back("leaving"); }
    void SetQuitPermitted(bool permitted) override { quitPermitted = permitted; }
    bool IsQuitPermitted() override
    {
        if (cancelQuit)
            quitPermitted = false;
        return quitPermitted;
    }
    void StopPreloading() override { calls.push_back("preloading stopped"); }
    void UnloadAllScenes() override { calls.push_back("scenes unloaded"); }

    std::vector<std::string> calls;
    bool quitPermitted = false;
    bool cancelQuit = false;
};

std::vector<bool> s_PauseCallbacks;
void RecordPause(bool background)
{
    s_PauseCallbacks.push_back(background);
}

class PlayerPauseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetApplicationStateService(&m_Service);
        SetSceneShutdownService(&m_Service);
        m_BuildSettings = NewTestObject<BuildSettings>();
        m_PlayerSettings = NewTestObject<PlayerSettings>();
        SetGameManagerByIndex(kBuildSettingsManager, m_BuildSettings);
        SetGameManagerByIndex(kPlayerSettingsManager, m_PlayerSettings);
        EngineCallbacks::Get().applicationPauseChanged.Register(&RecordPause);
        s_PauseCallbacks.clear();
    }
    void TearDown() override
    {
        SetPlayerPause(kPlayerRunning, false);
        EngineCallbacks::Get().applicationPauseChanged.Unregister(&RecordPause);
        SetGameManagerByIndex(kBuildSettingsManager, nullptr);
        SetGameManagerByIndex(kPlayerSettingsManager, nullptr);
        Object::DestroyAndFree(m_BuildSettings);
        Object::DestroyAndFree(m_PlayerSettings);
        SetApplicationStateService(nullptr);
        SetSceneShutdownService(nullptr);
    }

    FakeApplicationState m_Service;
    Object* m_BuildSettings = nullptr;
    Object* m_PlayerSettings = nullptr;
};

TEST_F(PlayerPauseTest, BackgroundPauseAndResumeRaiseTheCallbackList)
{
    EXPECT_TRUE(SetPlayerPause(kPlayerPausedToBackground, true));
    EXPECT_EQ(GetPlayerPause(), kPlayerPausedToBackground);
    EXPECT_EQ(m_Service.calls, (std::vector<std::string>{"audio paused", "time", "background"}));

    EXPECT_FALSE(SetPlayerPause(kPlayerPaused, true)) << "a plain pause keeps the background pause";
    EXPECT_EQ(GetPlayerPause(), kPlayerPausedToBackground);

    EXPECT_TRUE(SetPlayerPause(kPlayerRunning, true));
    EXPECT_EQ(s_PauseCallbacks, (std::vector<bool>{true, false}));
    EXPECT_EQ(m_Service.calls.back(), "time");

    EXPECT_TRUE(SetPlayerPause(kPlayerPaused, true));
    EXPECT_EQ(s_PauseCallbacks.size(), 2u) << "a plain pause never raises the list";
    EXPECT_FALSE(SetPlayerPause(kPlayerPaused, true)) << "the same state changes nothing";
}

TEST_F(PlayerPauseTest, NothingHappensWithoutTheBuildSettings)
{
    SetGameManagerByIndex(kBuildSettingsManager, nullptr);
    EXPECT_FALSE(SetPlayerPause(kPlayerPausedToBackground, true));
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    EXPECT_TRUE(m_Service.calls.empty());
}

TEST_F(PlayerPauseTest, ScriptsMayCancelTheQuitUnlessItIsForced)
{
    m_Service.cancelQuit = true;
    EXPECT_FALSE(RequestPlayerQuit(false));
    EXPECT_TRUE(m_Service.calls.empty());
    EXPECT_TRUE(RequestPlayerQuit(true));
    EXPECT_EQ(m_Service.calls,
              (std::vector<std::string>{"audio stopped", "leaving", "preloading stopped", "scenes unloaded"}));

    m_Service.cancelQuit = false;
    m_Service.calls.clear();
    EXPECT_TRUE(RequestPlayerQuit(false));
    SetGameManagerByIndex(kPlayerSettingsManager, nullptr);
    m_Service.calls.clear();
    EXPECT_TRUE(RequestPlayerQuit(false)) << "without player settings the answer is yes at once";
    EXPECT_TRUE(m_Service.calls.empty());
}

TEST_F(PlayerPauseTest, FocusIsBroadcastToActiveGameObjects)
{
    RebuildMessageRegistry(false);
    static std::vector<int64_t> s_Focus;
    s_Focus.clear();
    GetMessageRegistry().RegisterHandler(
        *TestReceiver::GetStaticTypeRecord(), kOnApplicationFocus,
        [](Object*, int32_t, MessageData* data) { s_Focus.push_back(data->value); }, kOnApplicationFocus.parameterType);
    GetMessageRegistry().BuildSupportMatrix();
    GameObject* active = NewGameObject("Active");
    GameObject* inactive = NewGameObject("Inactive", false);
    AddTestComponent<TestReceiver>(*active);
    AddTestComponent<TestReceiver>(*inactive);
    SetPlayerFocus(false);
    SetPlayerFocus(true);
    EXPECT_EQ(s_Focus, (std::vector<int64_t>{0, 1}));
    DestroyTestGameObject(active);
    DestroyTestGameObject(inactive);
    RebuildMessageRegistry(false);
}
} // namespace
