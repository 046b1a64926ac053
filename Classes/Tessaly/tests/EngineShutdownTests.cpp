#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Classes/Tessaly/EngineShutdown.h"
#include "Platform/Pravix/InternalCalls.h"
#include "Platform/iOS/AtomicFile.h"
#include "Platform/iOS/UserDefaults.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/ModuleCallbackRegistry.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/PlayerPause.h"
#include "Runtime/PlayerPrefs/PlayerPrefs.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr uint32_t kHideFlagDontSave = 4;
// A child that deadlocks is ended by this alarm instead of hanging the run.
constexpr unsigned kChildSeconds = 30;

bool IsLoaded(int32_t instanceID)
{
    ObjectRegistryLock lock;
    return InstanceIDToObjectThreadSafe(instanceID, kInstanceIDToObjectLocked) != nullptr;
}

PersistentManager& StartedPersistentManager()
{
    if (PersistentManagerInstance() == nullptr)
        InitPersistentManager();
    return *PersistentManagerInstance();
}

// A scene with a hierarchy, an object kept out of the scene passes (hide flag 4) and a persistent one:
// the tear-down leaves nothing, destroys no object twice and reports nothing. Answers 0 when so.
int TearDownASceneAndCountWhatIsLeft()
{
    GameObject* parent = CreateGameObjectWithComponents("Parent", "Transform", nullptr);
    GameObject* child = CreateGameObjectWithComponents("Child", "Transform", nullptr);
    static_cast<Transform*>(child->FindTransform())
        ->SetParent(static_cast<Transform*>(parent->FindTransform()), kWorldPositionStays);
    GameObject* dontSave = CreateGameObjectWithHideFlags("DontSave", true, kHideFlagDontSave, "Transform", nullptr);
    GameObject* persistent = CreateGameObjectWithComponents("Persistent", "Transform", nullptr);
    Object::SetIsPersistent(persistent, true);
    const int32_t ids[] = {parent->GetInstanceID(), child->GetInstanceID(), dontSave->GetInstanceID(),
                           persistent->GetInstanceID()};

    LogCapture log;
    DestroyAllObjectsOnQuit();
    int left = 0;
    for (int32_t id : ids)
        left += IsLoaded(id) ? 1 : 0;
    for (const LogCapture::Entry& entry : log.Entries())
        std::fprintf(stderr, "reported: %s\n", entry.message.c_str());
    return left + (log.Entries().empty() ? 0 : 10);
}

// Run in a child: the tear-down takes every object of the process.
TEST(EngineShutdown, DestroyingEverythingOnQuitTakesHierarchiesOnceAndLeavesNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(TearDownASceneAndCountWhatIsLeft()), testing::ExitedWithCode(0), "");
}

// A loading thread holds the persistent manager's lock for a whole file and takes the registry's inside
// it. This one takes the persistent lock as the tear-down begins and the registry lock once the
// tear-down is inside its locked passes (or, when the tear-down waits for the persistent lock, after a
// short wait), so a tear-down that takes the two locks the other way round deadlocks every time.
struct LoadRendezvous
{
    std::mutex mutex;
    std::condition_variable changed;
    bool holdsPersistentLock = false;
    bool tearDownInLockedPasses = false;
    bool loaded = false;
} s_Load;

void LoadLikeAFileRead(PersistentManager& manager)
{
    manager.Lock();
    {
        std::lock_guard<std::mutex> lock(s_Load.mutex);
        s_Load.holdsPersistentLock = true;
    }
    s_Load.changed.notify_all();
    {
        std::unique_lock<std::mutex> lock(s_Load.mutex);
        s_Load.changed.wait_for(lock, std::chrono::milliseconds(500), [] { return s_Load.tearDownInLockedPasses; });
    }
    {
        ObjectRegistryLock registry;
        std::lock_guard<std::mutex> lock(s_Load.mutex);
        s_Load.loaded = true;
    }
    manager.Unlock();
}

void WaitForTheLoadToHoldItsLock()
{
    std::unique_lock<std::mutex> lock(s_Load.mutex);
    s_Load.changed.wait(lock, [] { return s_Load.holdsPersistentLock; });
}

void NoteTheLockedPasses()
{
    {
        std::lock_guard<std::mutex> lock(s_Load.mutex);
        s_Load.tearDownInLockedPasses = true;
    }
    s_Load.changed.notify_all();
}

// Answers 0 when the load finished and the tear-down left none of its objects.
int TearDownWhileAFileLoads()
{
    alarm(kChildSeconds);
    PersistentManager& manager = StartedPersistentManager();
    // Destroyed in the locked passes; being persistent, it leaves the persistent manager as it goes.
    GameObject* asset = CreateGameObjectWithHideFlags("Asset", true, kHideFlagDontSave, "Transform", nullptr);
    Object::SetIsPersistent(asset, true);
    GameObject* scene = CreateGameObjectWithComponents("Scene", "Transform", nullptr);
    const int32_t ids[] = {asset->GetInstanceID(), scene->GetInstanceID()};

    EngineCallbacks::Get().destroyingRemainingObjects.Register(&WaitForTheLoadToHoldItsLock);
    EngineCallbacks::Get().destroyedGameObjects.Register(&NoteTheLockedPasses);
    std::thread loader(LoadLikeAFileRead, std::ref(manager));
    DestroyAllObjectsOnQuit();
    loader.join();

    int left = 0;
    for (int32_t id : ids)
        left += IsLoaded(id) ? 1 : 0;
    return left + (s_Load.loaded ? 0 : 10);
}

TEST(EngineShutdown, TheTearDownTakesTheLocksInALoadsOrder)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(TearDownWhileAFileLoads()), testing::ExitedWithCode(0),
                testing::Not(testing::HasSubstr("lock-order-inversion")));
}

// What the shut-down steps show of themselves, in the order they show it.
std::string s_Steps;
const std::string s_Call = "Test.Shutdown::Probe";
int32_t s_SceneObject = 0;
int32_t s_AssetObject = 0;

void Note(const std::string& step)
{
    s_Steps += step + "; ";
}

bool PreferencesSaved()
{
    const std::optional<std::string> written = ios::ReadWholeFile(ios::UserDefaults::Standard().FilePath());
    return written.has_value() && written->find("shutdownProbe") != std::string::npos;
}

const char* Alive(bool alive)
{
    return alive ? "alive" : "gone";
}

std::string EngineState()
{
    return std::string("persistent ") + Alive(PersistentManagerInstance() != nullptr) + ", calls " +
           Alive(pravix::ResolveInternalCall(s_Call.c_str()) != nullptr);
}

// The player's pause and quit path through its service: the background pause, the scripts' consent,
// then audio, screen, preloading, scenes.
class RecordingApplicationState : public ApplicationStateService, public SceneShutdownService
{
public:
    void SetAudioPaused(bool) override {}
    void StopAudio() override { Note("audio stopped"); }
    void NotifyPauseStateChanged() override {}
    void ApplicationDidEnterBackground() override { Note("background"); }
    void ApplicationWillQuit() override { Note("will quit"); }
    void SetQuitPermitted(bool) override { Note("quit asked, pause " + std::to_string(GetPlayerPause())); }
    bool IsQuitPermitted() override { return true; }
    void StopPreloading() override { Note("preloading stopped"); }
    void UnloadAllScenes() override { Note("scenes unloaded"); }
} s_ApplicationState;

void NoteQuitting()
{
    Note(std::string("quitting, preferences ") + (PreferencesSaved() ? "saved" : "unsaved"));
}

void NoteDestroyingObjects()
{
    Note(std::string("destroying objects, preferences ") + (PreferencesSaved() ? "saved" : "unsaved") + ", scene " +
         Alive(IsLoaded(s_SceneObject)));
}

void NoteSceneObjectsDestroyed()
{
    Note(std::string("scene objects destroyed, scene ") + Alive(IsLoaded(s_SceneObject)) + ", asset " +
         Alive(IsLoaded(s_AssetObject)));
}

void NoteModuleCleanup()
{
    Note(std::string("modules cleaned up, asset ") + Alive(IsLoaded(s_AssetObject)) + ", " + EngineState());
}

void ShutDownTwiceAndPrintTheSteps()
{
    alarm(kChildSeconds);
    StartedPersistentManager();
    static int probe = 0;
    pravix::RegisterInternalCall(s_Call.c_str(), &probe);
    PlayerPrefsSetInt("shutdownProbe", 1);
    // The pause and the quit path run only in a started game, with these two managers loaded.
    SetGameManagerByIndex(kPlayerSettingsManager, Object::Produce(PlayerSettings::GetStaticTypeRecord(), 0,
                                                                  kMemBaseObject, kCreateObjectDefault));
    SetGameManagerByIndex(kBuildSettingsManager, Object::Produce(BuildSettings::GetStaticTypeRecord(), 0,
                                                                 kMemBaseObject, kCreateObjectDefault));
    s_SceneObject = CreateGameObjectWithComponents("Scene", "Transform", nullptr)->GetInstanceID();
    GameObject* asset = CreateGameObjectWithHideFlags("Asset", true, kHideFlagDontSave, "Transform", nullptr);
    Object::SetIsPersistent(asset, true);
    s_AssetObject = asset->GetInstanceID();

    SetApplicationStateService(&s_ApplicationState);
    SetSceneShutdownService(&s_ApplicationState);
    EngineCallbacks::Get().playerQuitting.Register(&NoteQuitting);
    EngineCallbacks::Get().destroyingRemainingObjects.Register(&NoteDestroyingObjects);
    EngineCallbacks::Get().destroyedGameObjects.Register(&NoteSceneObjectsDestroyed);
    ModuleCallbackRegistry::Global().Register(nullptr, nullptr, &NoteModuleCleanup);

    EngineCleanupPlayer();
    Note("cleaned up, " + EngineState());
    // A later start-up registers again; a second shut-down (the system ending an application whose quit
    // handler kept it alive) must not take any of it down.
    StartedPersistentManager();
    pravix::RegisterInternalCall(s_Call.c_str(), &probe);
    EngineCleanupPlayer();
    Note("cleaned up again, " + EngineState());
    std::fprintf(stderr, "steps: %s\n", s_Steps.c_str());
    std::_Exit(0);
}

TEST(EngineShutdown, TheStepsRunInTheirOrderAndOnlyOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        ShutDownTwiceAndPrintTheSteps(), testing::ExitedWithCode(0),
        testing::HasSubstr("steps: background; "
                           "quit asked, pause 2; audio stopped; will quit; preloading stopped; scenes unloaded; "
                           "quitting, preferences unsaved; "
                           "destroying objects, preferences saved, scene alive; "
                           "scene objects destroyed, scene gone, asset alive; "
                           "modules cleaned up, asset gone, persistent alive, calls alive; "
                           "cleaned up, persistent gone, calls gone; "
                           "cleaned up again, persistent alive, calls alive; \n"));
}
} // namespace
