#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "Classes/Tessaly/EngineShutdown.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/Transform.h"

namespace
{
bool IsLoaded(int32_t instanceID)
{
    ObjectRegistryLock lock;
    return InstanceIDToObjectThreadSafe(instanceID, kInstanceIDToObjectLocked) != nullptr;
}

// A scene with a hierarchy, an object kept out of the scene passes (hide flag 4) and a persistent one:
// the tear-down leaves nothing, destroys no object twice and reports nothing. Answers 0 when so.
int TearDownASceneAndCountWhatIsLeft()
{
    GameObject* parent = CreateGameObjectWithComponents("Parent", "Transform", nullptr);
    GameObject* child = CreateGameObjectWithComponents("Child", "Transform", nullptr);
    static_cast<Transform*>(child->FindTransform())
        ->SetParent(static_cast<Transform*>(parent->FindTransform()), kWorldPositionStays);
    GameObject* dontSave = CreateGameObjectWithHideFlags("DontSave", true, 4, "Transform", nullptr);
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
} // namespace
