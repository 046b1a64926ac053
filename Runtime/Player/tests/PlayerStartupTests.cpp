#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GameCode/AsyncOperation.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"
#include "Runtime/Player/PlayerSceneLoading.h"
#include "Runtime/Player/PlayerSplashScreen.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/SceneLoadingService.h"
#include "Runtime/Player/SplashScreenService.h"
#include "Runtime/Player/tests/BundleFixture.h"
#include "Runtime/Player/tests/ConsoleCapture.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace
{
std::vector<std::string> s_Calls;

void Record(const std::string& call)
{
    s_Calls.push_back(call);
}

class TestOperation : public AsyncOperation
{
public:
    bool IsDone() const override { return done; }
    float GetProgress() const override { return done ? 1.0f : 0.0f; }

    bool done = false;
    bool allowActivation = true;
};

// Records what start-up asks of the scene module; a load finishes when the test says so.
class RecordingSceneLoading : public SceneLoadingService
{
public:
    void CreateStartScene() override { Record("CreateStartScene"); }
    void ClearPreviousRunScenes() override { Record("ClearPreviousRunScenes"); }
    AsyncOperation* CreateSceneLoadOperation(const char* path, const char* sceneName, const char* sharedAssetsName,
                                             int mode) override
    {
        Record(std::string("Load ") + path + " " + sceneName + " " + sharedAssetsName + " " + std::to_string(mode));
        return &operation;
    }
    bool IsOperationDone(AsyncOperation& op) override { return static_cast<TestOperation&>(op).done; }
    bool GetAllowSceneActivation(AsyncOperation& op) override
    {
        return static_cast<TestOperation&>(op).allowActivation;
    }
    void SetAllowSceneActivation(AsyncOperation& op, bool allow) override
    {
        Record(std::string("AllowActivation ") + (allow ? "true" : "false"));
        static_cast<TestOperation&>(op).allowActivation = allow;
    }
    void ReleaseOperation(AsyncOperation&) override { Record("Release"); }
    void IntegrateFinishedOperations() override {}
    void WaitForOperation(AsyncOperation& op) override
    {
        Record("Wait");
        static_cast<TestOperation&>(op).done = true;
    }

    TestOperation operation;
};

class RecordingSplash : public SplashScreenService
{
public:
    void Begin() override { Record("SplashBegin"); }
    bool IsPastFirstPhase() override { return pastFirstPhase; }
    void BeginFadeOut(float seconds) override { Record("FadeOut " + std::to_string(seconds).substr(0, 3)); }
    void PauseTimer() override { Record("PauseTimer"); }
    void ResumeTimer() override { Record("ResumeTimer"); }
    bool IsWithholdingInput() override { return false; }
    void DrawOverlay() override {}

    bool pastFirstPhase = false;
};

// Start-up from a bundle in this process; each test leaves nothing loaded behind.
class PlayerStartupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousFolder = FileSystemRootInstance()->GetCurrentDirectory().c_str();
        s_Calls.clear();
        // Engine start-up registers the player's splash, which the bundle's settings show: a test that
        // wants one sets its own, so that the first scene of the others loads whatever ran before.
        SetSplashScreenService(nullptr);
    }

    void TearDown() override
    {
        // Each run ends as the player's does: a session its first scene started stops, so that a later
        // start-up in this process begins one afresh.
        EngineCallbacks::Get().playerQuitting.Invoke();
        ForgetLoadedBundle();
        SetSceneLoadingService(nullptr);
        SetSplashScreenService(nullptr);
        FileSystemRootInstance()->SetCurrentDirectory(m_PreviousFolder.c_str());
    }

    BundleFixture m_Fixture;
    const std::string& m_Bundle = m_Fixture.BundlePath();
    const std::string& m_Data = m_Fixture.DataPath();
    std::string m_PreviousFolder;
};

TEST_F(PlayerStartupTest, ADataFolderWithoutGlobalGameManagersFailsWithItsTwoLines)
{
    ConsoleCapture console;
    EXPECT_FALSE(EngineInitApplicationNoGraphics(m_Bundle.c_str()));
    EXPECT_EQ(console.Lines(), (std::vector<std::string>{"No GlobalGameManagers file was found, quitting player!\n",
                                                         "   engine intialization failed\n"}));
}

TEST_F(PlayerStartupTest, ABundleWithoutTheManagedFolderStopsAtTheManagedRuntime)
{
    ASSERT_TRUE(RemovePathRecursively((m_Data + "/Managed").c_str()));
    ASSERT_TRUE(m_Fixture.WriteGlobalGameManagers("Assets/Scenes/First.scene"));
    pravix::UnregisterAllInternalCalls();
    ExpectLoggedLine("The managed assemblies folder '" + m_Data + "/Managed' does not exist.");
    ConsoleCapture console;
    EXPECT_FALSE(EngineInitApplicationNoGraphics(m_Bundle.c_str()));
    ASSERT_FALSE(console.Lines().empty());
    EXPECT_EQ(console.Lines().back(), "   Pravix intialization failed\n");
    EXPECT_NE(nullptr, pravix::ResolveInternalCall("TessalyEngine.SystemInfo::get_graphicsShaderLevel()"))
        << "the runtime's start registers the internal calls before anything else";
}

TEST_F(PlayerStartupTest, CoreManagersThatDoNotLoadAreReportedWithTheLoadersText)
{
    ASSERT_TRUE(WriteBytesToFile("not a serialized file", 21, (m_Data + "/globalgamemanagers").c_str()));
    ConsoleCapture console;
    EXPECT_FALSE(PlayerInitEngineNoGraphics(m_Data.c_str(), m_Bundle.c_str()));
    ASSERT_EQ(console.Lines().size(), 1u);
    const std::string expected =
        "PlayerInitEngineNoGraphics settings: " + m_Data + "/globalgamemanagers: Failed to load ";
    EXPECT_EQ(console.Lines()[0].rfind(expected, 0), 0u) << console.Lines()[0];
}

// Start-up opens the built-in resources, which otherwise load on first use: a file that cannot be read
// stops it with one line naming the file and the reason.
TEST_F(PlayerStartupTest, AnUnreadableBuiltinResourcesFileStopsStartUpWithItsReason)
{
    const std::string resources = m_Data + "/tessaly default resources";
    const struct
    {
        const char* damage;
        void (*make)(const std::string& path);
        const char* reason;
    } cases[] = {
        {"missing", [](const std::string&) {}, "there is no such file"},
        {"folder", [](const std::string& path) { CreateDirectoryAtPath(path.c_str()); }, "it is a folder"},
        {"link loop", [](const std::string& path) { ASSERT_EQ(symlink(path.c_str(), path.c_str()), 0); },
         "its symbolic links form a loop"},
        {"empty", [](const std::string& path) { ASSERT_TRUE(WriteBytesToFile("", 0, path.c_str())); }, "it is empty"},
        {"cut short",
         [](const std::string& path)
         {
             const std::string managers = path.substr(0, path.rfind('/')) + "/globalgamemanagers";
             std::vector<char> bytes(GetFileLength(managers.c_str()));
             ASSERT_TRUE(ReadFromFile(managers.c_str(), bytes.data(), 0, bytes.size()));
             ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size() / 2, path.c_str()));
         },
         " of the "},
        {"damaged header",
         [](const std::string& path)
         {
             const std::string managers = path.substr(0, path.rfind('/')) + "/globalgamemanagers";
             std::vector<char> bytes(GetFileLength(managers.c_str()));
             ASSERT_TRUE(ReadFromFile(managers.c_str(), bytes.data(), 0, bytes.size()));
             // Format version 1, which no reader accepts.
             const char version[] = {0, 0, 0, 1};
             std::copy(version, version + 4, bytes.begin() + 8);
             ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path.c_str()));
         },
         "its header or type information is damaged"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(m_Fixture.WriteGlobalGameManagers("Assets/Scenes/First.scene"));
        ASSERT_TRUE(RemovePathRecursively(resources.c_str()));
        c.make(resources);
        ConsoleCapture console;
        EXPECT_FALSE(PlayerInitEngineNoGraphics(m_Data.c_str(), m_Bundle.c_str())) << c.damage;
        ASSERT_EQ(console.Lines().size(), 1u) << c.damage;
        const std::string& line = console.Lines()[0];
        EXPECT_EQ(
            line.rfind("PlayerInitEngineNoGraphics: " + resources + ": the built-in resources cannot be read: ", 0), 0u)
            << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        unlink(resources.c_str());
        RemovePathRecursively(resources.c_str());
        ForgetLoadedBundle();
    }
}

TEST_F(PlayerStartupTest, StartsWithoutGraphicsFromTheBundleThenRequestsTheFirstSceneInOrder)
{
    ASSERT_TRUE(m_Fixture.WriteGlobalGameManagers("Assets/Scenes/First.scene"));
    static RecordingSceneLoading scenes;
    scenes.operation.done = false;
    SetSceneLoadingService(&scenes);
    auto afterCoreManagers = [] { Record("AfterCoreManagersLoaded"); };
    auto beforeFirstScene = [] { Record("BeforeFirstSceneLoad"); };
    EngineCallbacks::Get().initializedEngineNoGraphics.Register(afterCoreManagers);
    EngineCallbacks::Get().loadingFirstScene.Register(beforeFirstScene);

    ConsoleCapture console;
    const bool started = EngineInitApplicationNoGraphics(m_Bundle.c_str());
    EngineCallbacks::Get().initializedEngineNoGraphics.Unregister(afterCoreManagers);
    ASSERT_TRUE(started) << (console.Lines().empty() ? "" : console.Lines()[0]);
    EXPECT_TRUE(console.Lines().empty());
    for (ManagerIndex index : {kPlayerSettingsManager, kInputManager, kBuildSettingsManager, kGraphicsSettingsManager,
                               kQualitySettingsManager, kRuntimeInitializeOnLoadManager})
        EXPECT_TRUE(IsGameManagerLoaded(index)) << GameManagerClassName(index);

    // Without a splash screen the first scene loads to completion before the game view shows.
    EngineLoadApplication();
    EngineCallbacks::Get().loadingFirstScene.Unregister(beforeFirstScene);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"AfterCoreManagersLoaded", "CreateStartScene", "BeforeFirstSceneLoad",
                                                 "ClearPreviousRunScenes",
                                                 "Load Assets/Scenes/First.scene level0 sharedassets0.assets 2", "Wait",
                                                 "Release"}));
    EXPECT_EQ(GetPendingFirstSceneOperation(), nullptr);
}

TEST_F(PlayerStartupTest, TheFirstSceneLoadsThroughTheSceneManager)
{
    ASSERT_TRUE(m_Fixture.WriteGlobalGameManagers("Assets/Scenes/First.scene") && m_Fixture.WriteEmptyFirstScene());
    ASSERT_TRUE(EngineInitApplicationNoGraphics(m_Bundle.c_str()));
    RegisterPlayerSceneLoading();
    EngineLoadApplication();
    const TessalyScene* scene = RuntimeSceneManagerInstance()->GetActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetPath(), "Assets/Scenes/First.scene");
    EXPECT_EQ(scene->GetBuildIndex(), 0);
    EXPECT_EQ(scene->GetLoadState(), kSceneLoaded);
    // The empty start scene made way for it.
    EXPECT_EQ(RuntimeSceneManagerInstance()->GetLoadedScenes().size(), 1u);
}

TEST_F(PlayerStartupTest, TheOrientationSettingsReachTheScreenManager)
{
    struct Case
    {
        int32_t defaultOrientation;
        bool landscapeRightAllowed;
        ScreenOrientation requestedOrientation;
        uint32_t autorotationMask;
    };
    // Landscape right is screen orientation 4 (mask bit 8), landscape left 3 (mask bit 4). A setting past
    // automatic rotation requests nothing: the orientation stays the shell's (none reported yet).
    const Case cases[] = {{4, true, kAutoRotation, 15},  {2, false, kLandscapeRight, 7},
                          {3, true, kLandscapeLeft, 15}, {1, true, kPortraitUpsideDown, 15},
                          {0, false, kPortrait, 7},      {7, true, kScreenOrientationUnknown, 15}};
    static const Case* current;
    for (const Case& c : cases)
    {
        current = &c;
        BundleFixture bundle;
        ASSERT_TRUE(bundle.WriteGlobalGameManagers("Assets/Scenes/First.scene",
                                                   [](Object& manager, int index)
                                                   {
                                                       if (index != kPlayerSettingsManager)
                                                           return;
                                                       PlayerSettings& settings = static_cast<PlayerSettings&>(manager);
                                                       settings.defaultScreenOrientation = current->defaultOrientation;
                                                       settings.allowedAutorotateToLandscapeRight =
                                                           current->landscapeRightAllowed;
                                                   }));
        ResetScreenState();
        ASSERT_TRUE(EngineInitApplicationNoGraphics(bundle.BundlePath().c_str()));
        EXPECT_EQ(GetRequestedOrientation(), c.requestedOrientation) << "default " << c.defaultOrientation;
        EXPECT_EQ(GetScreenManager().GetAutorotationMask(), c.autorotationMask) << "default " << c.defaultOrientation;
        ForgetLoadedBundle();
    }
    ResetScreenState();
}

TEST_F(PlayerStartupTest, WithTheSplashTheFirstSceneActivatesOnlyAfterItsFirstPhase)
{
    ASSERT_TRUE(m_Fixture.WriteGlobalGameManagers("Assets/Scenes/First.scene"));
    ASSERT_TRUE(EngineInitApplicationNoGraphics(m_Bundle.c_str()));
    ASSERT_NE(GetPlayerSettings(), nullptr);
    GetPlayerSettings()->GetSplashScreenSettings().m_ShowTessalySplashScreen = true;
    static RecordingSceneLoading scenes;
    static RecordingSplash splash;
    scenes.operation.done = false;
    scenes.operation.allowActivation = true;
    splash.pastFirstPhase = false;
    SetSceneLoadingService(&scenes);
    SetSplashScreenService(&splash);

    EngineLoadApplication();
    ASSERT_EQ(GetPendingFirstSceneOperation(), &scenes.operation);
    s_Calls.clear();

    UpdateFirstSceneActivation(); // still in the logos
    EXPECT_TRUE(s_Calls.empty());
    splash.pastFirstPhase = true;
    UpdateFirstSceneActivation(); // activation allowed, splash fades out and waits for the scene
    UpdateFirstSceneActivation(); // allowed but still loading
    scenes.operation.done = true;
    UpdateFirstSceneActivation(); // loaded: released, splash resumes
    UpdateFirstSceneActivation();
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"AllowActivation true", "FadeOut 0.5", "PauseTimer", "Release",
                                                 "ResumeTimer"}));
    EXPECT_EQ(GetPendingFirstSceneOperation(), nullptr);
}
TEST_F(PlayerStartupTest, TheEnginesSplashScreenServesThePlayersSeam)
{
    ASSERT_TRUE(m_Fixture.WriteGlobalGameManagers("Assets/Scenes/First.scene"));
    ASSERT_TRUE(EngineInitApplicationNoGraphics(m_Bundle.c_str()));
    ASSERT_NE(GetPlayerSettings(), nullptr);
    GetPlayerSettings()->GetSplashScreenSettings().m_ShowTessalySplashScreen = true;
    RegisterPlayerSplashScreen();
    SplashScreenService* splash = GetSplashScreenService();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->IsWithholdingInput());
    EXPECT_FALSE(splash->IsPastFirstPhase());

    // The bundle has no engine logo and lists no logos: the logos are over at the first update.
    splash->Begin();
    EXPECT_TRUE(splash->IsWithholdingInput());
    EXPECT_TRUE(splash->IsPastFirstPhase());
    splash->BeginFadeOut(0.0f);
    splash->PauseTimer();
    EXPECT_TRUE(splash->IsWithholdingInput());
    splash->ResumeTimer();
    EXPECT_FALSE(splash->IsWithholdingInput());
    splash->DrawOverlay();
}
} // namespace
