#include <gtest/gtest.h>

#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/PersistentStub.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;

TEST(PersistentStubs, TheInstanceIsMadeOnceAndAgainOnlyAfterItWasDestroyed)
{
    GameTestWorld world;
    PersistentStub* first = PersistentStub::Instance();
    EXPECT_EQ(first, PersistentStub::Instance());
    first->Touch();
    world.Step();
    TessalyEngine::GameObject* found = world.Find("Persistent Stub");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(first->GetGameObject(), found);
    Object::Destroy(found);
    world.Step();
    PersistentStub* second = PersistentStub::Instance();
    EXPECT_TRUE(Object::IsAlive(second));
    EXPECT_NE(first, second);
}

// A stub placed later, as a scene would bring one, removes itself at its awake and leaves the first.
TEST(PersistentStubs, ALaterStubRemovesItselfAndTheFirstStays)
{
    GameTestWorld world;
    PersistentStub* first = PersistentStub::Instance();
    auto* placed = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Placed"));
    PersistentStub* later = placed->AddComponent<PersistentStub>();
    world.Step();
    EXPECT_FALSE(Object::IsAlive(later));
    EXPECT_TRUE(Object::IsAlive(placed));
    EXPECT_EQ(first, PersistentStub::Instance());
    EXPECT_TRUE(Object::IsAlive(first->GetGameObject()));
}
} // namespace
} // namespace Game
