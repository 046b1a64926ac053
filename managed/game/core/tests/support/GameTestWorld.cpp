#include "managed/game/core/tests/support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Classes/Services/GameCenterAchievements.h"
#include "Classes/Services/GameCenterBridge.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/iOS/Application.h"
#include "Platform/iOS/RunLoop.h"
#include "Platform/iOS/Services/GameCenterStore.h"
#include "Platform/iOS/SystemLog.h"
#include "Platform/iOS/UserDefaults.h"
#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Math/Random.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"
#include "Runtime/IMGUI/Events/GUIEventProcessor.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "Runtime/IMGUI/ImmediateModeGUIService.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Player/EngineInitRuntime.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Scenes/BuiltinResourceList.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/Time/TimeManager.h"
#include "managed/engine/Analytics.h"
#include "managed/engine/CrashLog/CrashReporterClient.h"
#include "managed/engine/GameCenterPlatform.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/game/core/tests/support/AnalyticsStandIn.h"

namespace gametestworlddetail
{
double s_ClockSeconds = 0.0;
double FixedClock()
{
    return s_ClockSeconds;
}

int64_t FixedWallClock()
{
    return GameTestWorld::kStartDate + static_cast<int64_t>(s_ClockSeconds * pravix::DateTime::kTicksPerSecond);
}

// "fixtures/<binary's name>" beside the running test binary.
std::string FixtureBundlePath()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    const std::filesystem::path executable(std::string(path, static_cast<size_t>(length)));
    return (executable.parent_path() / "fixtures" / executable.filename()).string();
}

// The user's folders of the whole test process, under a temporary folder set before anything reads them
// (the engine keeps the data folders from their first use on): a world empties them for itself.
struct PrivateUserFolders
{
    PrivateUserFolders()
    {
        char folder[] = "/tmp/tessaly-game-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            return;
        root = folder;
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
        setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
    }
    ~PrivateUserFolders()
    {
        std::error_code ignored;
        if (!root.empty())
            std::filesystem::remove_all(root, ignored);
    }
    // What a world leaves behind goes: its saved data, caches and preferences.
    void Empty() const
    {
        std::error_code ignored;
        for (const char* folder : {"/config", "/data", "/cache", "/state"})
            std::filesystem::remove_all(root + folder, ignored);
        ios::UserDefaults::Standard().RemoveAll();
    }

    std::string root;
};
PrivateUserFolders s_UserFolders;

std::string SystemLogText()
{
    std::ifstream file(ios::SystemLogPath());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each world is a first launch on a Game Center of its own: nobody signed in, nothing reported.
std::unique_ptr<ios::GameCenterStore> s_GameCenter;

void UseGameCenter(ios::GameCenterStore* store)
{
    SetGameCenterStore(store);
    // What the last world's player had reported is not this store's.
    ResetGameCenterAchievementCache();
    TessalyEngine::SocialPlatforms::GameCenter::GameCenterPlatform::s_LocalUser = nullptr;
}

// The engine's start registered its natives again: analytics goes to the recorder before any script runs,
// and the last world's handler, made for that world's service, goes with it.
void RecordAnalytics()
{
    Game::RouteAnalyticsToRecorder();
    Game::RecordedAnalyticsEvents().clear();
    using TessalyEngine::Analytics::AnalyticsFacade;
    if (AnalyticsFacade::s_Handler)
        AnalyticsFacade::s_Handler->Dispose();
    AnalyticsFacade::s_Handler = nullptr;
}

// The engine as the player initialises it, once per process: the runtime core with the platform's
// services, then classes, tables and managers.
class GameEngineEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // The engine keeps the arguments for the process, as it keeps main's: they outlive this call.
        static char s_Program[] = "tessaly-game-tests";
        static char* s_Arguments[] = {s_Program, nullptr};
        EngineInitRuntime(1, s_Arguments);
        InitializeEngine();
    }
};
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new GameEngineEnvironment);
// The game logs what its coroutines and handlers throw; a test fails on a line logged that it did not expect.
const bool s_LoggedLineCheck = (LoggedLineCheck::Install(), true);

// Every object the bundle loaded goes, and the persistent manager with it, so that the next world reads
// its bundle afresh; objects the game made at run time went with the scenes.
void ForgetBundle()
{
    // An unload of unused assets the game started may still be queued; it reads the persistent manager.
    PreloadManagerInstance().WaitForAllOperations();
    if (RuntimeSceneManager* scenes = RuntimeSceneManagerInstance())
        scenes->UnloadPreviousScenes();
    PersistentManager* manager = PersistentManagerInstance();
    if (manager == nullptr)
        return;
    // Destroyed together, as an unload does: a game object may have a lower id than a transform below it and
    // that a lower one than the game object's own transform (the order they were first referenced in), so one
    // by one in id order the lower transform would tell the game object, already gone, that it left.
    std::vector<int32_t> ids;
    for (int32_t id = 2; id <= manager->GetHighestMappedInstanceID(); id += 2)
        ids.push_back(id);
    DestroyObjectsByInstanceIDs(ids.data(), ids.size());
    // Their destructors run on the batch-delete thread, and some reach the process's tables (the scripting
    // manager's frees the managed type tables): they must have run before the next world builds those again.
    // Stopping the thread drains it in order; it starts again for the next world.
    StopBatchDeleteObjects();
    StartBatchDeleteObjects();
    CleanupPersistentManager();
    // The built-in resources' table holds the instance ids of that manager: the next world's start fills
    // a new one (its default GUI skin, say).
    DestroyBuiltinResourceList();
    CreateBuiltinResourceList();
}
} // namespace gametestworlddetail

GameTestWorld::GameTestWorld() : GameTestWorld(gametestworlddetail::FixtureBundlePath()) {}

GameTestWorld::GameTestWorld(const std::string& bundle)
{
    using namespace gametestworlddetail;
    s_UserFolders.Empty();
    m_DataFolder = s_UserFolders.root + "/data";
    m_AddressesBefore = ios::Application::Shared().OpenedURLs().size();
    m_SystemLogBefore = SystemLogText().size();
    m_PreviousDirectory = FileSystemRootInstance()->GetCurrentDirectory().c_str();

    if (!EngineInitApplicationNoGraphics(bundle.c_str()))
    {
        ADD_FAILURE() << "the engine did not start on the fixture bundle " << bundle;
        return;
    }
    RecordAnalytics();
    // Each world is a new run: the boot loader starts its own crash-report client.
    TessalyEngine::CrashLog::CrashReporterClient::s_Dispatcher = nullptr;
    // What the shell starts after the engine: the modules beyond the player's that the game reaches
    // (Game Center's calls, say). Those already started stay as they are.
    StartLinkedModules();
    std::error_code ignored;
    std::filesystem::create_directories(s_UserFolders.root + "/state", ignored);
    s_GameCenter = std::make_unique<ios::GameCenterStore>(s_UserFolders.root + "/state/game-center");
    UseGameCenter(s_GameCenter.get());
    // What the player's graphics start-up does besides the device: the engine's graphics-independent
    // set-up, then the managers start-up left for later.
    const std::string error =
        InitializeEngineGraphics()
            ? LoadGlobalGameManagers("globalgamemanagers", "globalgamemanagers.assets", 0xFFFFFFFFu)
            : std::string("the engine's graphics set-up failed");
    if (!error.empty())
    {
        ADD_FAILURE() << "the fixture bundle " << bundle << " did not load: " << error;
        return;
    }
    // The graphics start-up ran once for the process; the table the last world dropped is filled again.
    InitializeBuiltinResources();
    TimeManager* time = GetTimeManager();
    if (time == nullptr)
    {
        ADD_FAILURE() << "the fixture bundle " << bundle << " has no time manager";
        return;
    }
    s_ClockSeconds = 0.0;
    time->SetRealTimeClock(&FixedClock);
    time->ResetTime();
    pravix::DateTime::SetClockSource(&FixedWallClock);
    GetGlobalRand().SetSeed(kRandomSeed);
    SetFrameRenderingEnabled(false);
    // A quit the last world's game asked for is not this one's.
    GetInputManager()->SetQuitRequested(false);
    EngineLoadApplication();
    m_Started = true;
}

GameTestWorld::~GameTestWorld()
{
    using namespace gametestworlddetail;
    // Completions this world's Game Center queued run while its store lives: the next world's first
    // step would otherwise run them against the freed store. Each may queue one more; a few turns do.
    for (int turn = 0; turn < 8 && ios::RunLoop::Main().RunPendingCalls() > 0; ++turn)
    {
    }
    ForgetBundle();
    pravix::DateTime::SetClockSource(nullptr);
    UseGameCenter(&ios::GameCenterStore::Shared());
    s_GameCenter.reset();
    FileSystemRootInstance()->SetCurrentDirectory(m_PreviousDirectory.c_str());
    s_UserFolders.Empty();
}

void GameTestWorld::LoadScene(const char* name)
{
    const auto activeScene = []
    {
        const RuntimeSceneManager* scenes = RuntimeSceneManagerInstance();
        return scenes != nullptr ? scenes->GetActiveScene() : nullptr;
    };
    const TessalyScene* before = activeScene();
    const int32_t beforeHandle = before != nullptr ? before->GetHandle() : 0;
    TessalyEngine::SceneManagement::SceneManager::LoadScene(pravix::String::FromUTF8(name));
    const std::string wanted = name;
    const auto loaded = [&]
    {
        const TessalyScene* active = activeScene();
        return active != nullptr && active->GetHandle() != beforeHandle && active->GetName() == wanted;
    };
    // A load completes by the next frame.
    for (int32_t frame = 0; frame < 2 && !loaded(); frame++)
        Step();
    if (!loaded())
        ADD_FAILURE() << "the scene " << wanted << " did not load";
}

void GameTestWorld::Step(int32_t frames)
{
    for (int32_t i = 0; i < frames; i++)
    {
        gametestworlddetail::s_ClockSeconds += kFrameSeconds;
        // The shell's run loop turns between frames: what the platform completed reaches the engine.
        ios::RunLoop::Main().RunPendingCalls();
        PlayerLoop();
        m_Frames++;
    }
}

bool GameTestWorld::StepUntil(const std::function<bool()>& done, int32_t maxFrames)
{
    return StepUntil(done, maxFrames, std::chrono::milliseconds(0));
}

bool GameTestWorld::StepUntil(const std::function<bool()>& done, int32_t maxFrames, std::chrono::milliseconds pause)
{
    for (int32_t frame = 0; frame < maxFrames; frame++)
    {
        if (done())
            return true;
        Step();
        if (pause.count() > 0)
            std::this_thread::sleep_for(pause);
    }
    if (done())
        return true;
    std::string waiting;
    for (const std::string& coroutine : WaitingCoroutines())
        waiting += "\n  " + coroutine;
    ADD_FAILURE() << "still waiting after " << maxFrames
                  << " frames; the coroutines still waiting:" << (waiting.empty() ? std::string(" none") : waiting);
    return false;
}

TessalyEngine::GameObject* GameTestWorld::Find(const char* name) const
{
    return TessalyEngine::GameObject::Find(pravix::String::FromUTF8(name));
}

void GameTestWorld::SetMouseButton(int32_t button, bool held)
{
    constexpr int32_t kFirstMouseButtonKey = 323;
    GetInputManager()->SetKeyState(kFirstMouseButtonKey + button, held);
}

void GameTestWorld::ReseedRandom()
{
    GetGlobalRand().SetSeed(kRandomSeed);
}

void GameTestWorld::HoldKey(int32_t keyCode, bool held)
{
    GetInputManager()->SetKeyState(keyCode, held);
}

void GameTestWorld::TypeText(const char* text)
{
    GetInputManager()->SetInputString(EngineString(text));
}

void GameTestWorld::SetTouches(const TessalyEngine::Touch* touches, size_t count)
{
    static_assert(sizeof(TouchValue) == sizeof(TessalyEngine::Touch), "the managed touch is the engine's record");
    std::vector<TouchValue> values(count);
    if (count > 0)
        std::memcpy(static_cast<void*>(values.data()), touches, count * sizeof(TouchValue));
    PublishTouches(values.data(), static_cast<uint32_t>(count));
}

void GameTestWorld::SetScreenSize(int32_t width, int32_t height)
{
    SetScreenSizeFromSurface(width, height);
}

GameTestWorld::ResolutionRequest GameTestWorld::RequestedResolution()
{
    const ScreenManager& screen = GetScreenManager();
    return {screen.GetRequestedWidth(), screen.GetRequestedHeight(), screen.GetRequestedFullscreen()};
}

bool GameTestWorld::QuitRequested()
{
    const InputManager* input = GetInputManager();
    return input != nullptr && input->IsQuitRequested();
}

void GameTestWorld::MoveMouse(float x, float y)
{
    GetInputManager()->SetPointerPosition(Vector2f(x, y));
}

std::string GameTestWorld::SystemLog() const
{
    const std::string text = gametestworlddetail::SystemLogText();
    return text.size() < m_SystemLogBefore ? text : text.substr(m_SystemLogBefore);
}

void GameTestWorld::RepaintGUI()
{
    if (ImmediateModeGUIService* gui = GetImmediateModeGUIService())
        gui->RepaintDisplay(0);
    else
        ADD_FAILURE() << "the engine has no immediate-mode GUI";
}

TessalyEngine::Matrix4x4 GameTestWorld::GUIMatrix()
{
    // Both store column by column.
    TessalyEngine::Matrix4x4 matrix;
    std::memcpy(&matrix.m00, GetGUIEventProcessor().GetGUIState(0).GetClipStack().GetMatrix().GetPtr(),
                sizeof(float) * 16);
    return matrix;
}

std::vector<std::string> GameTestWorld::OpenedAddresses() const
{
    const std::vector<std::string>& opened = ios::Application::Shared().OpenedURLs();
    return std::vector<std::string>(opened.begin() + static_cast<std::ptrdiff_t>(m_AddressesBefore), opened.end());
}
