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
#include "Runtime/Player/PlayerPrefs.h"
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
} // namespace
