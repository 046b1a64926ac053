#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/actions/ActionResolver.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/world/AspectOffset.h"
#include "managed/game/world/HealthFloor.h"
#include "managed/game/world/IdleBlinkAnimation.h"
#include "managed/game/world/ObjectActivator.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

GameObject* New(const char* name)
{
    return pravix::NewObject<GameObject>(pravix::Str(name));
}

TEST(AspectOffsetTest, TheOffsetFollowsTheScreensShapeBetween4By3And16By9)
{
    GameTestWorld world;
    AspectOffset* offset = New("Offset")->AddComponent<AspectOffset>();
    struct Case
    {
        float width, height, expected, tolerance;
    };
    for (const Case& c :
         {Case{1024, 768, -90, 0}, Case{2048, 1536, -90, 0}, Case{1136, 640, 118.7f, 0.05f}, Case{2436, 1125, 120, 0}})
    {
        SCOPED_TRACE(c.width);
        EXPECT_NEAR(offset->OffsetFor(c.width / c.height), c.expected, c.tolerance);
    }
}

TEST(HealthFloorTest, AHealthOf0OrLessBecomes1AndAHigherOneStays)
{
    GameTestWorld world;
    GameObject* unit = New("Unit");
    ActionResolver* resolver = unit->AddComponent<ActionResolver>();
    unit->AddComponent<HealthFloor>();
    for (const auto& [before, after] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{1, 1}, std::pair{5, 5}})
    {
        resolver->health = before;
        world.Step();
        EXPECT_EQ(resolver->health, after) << before;
    }
}

TEST(IdleBlinkAnimationTest, TheBlinkNeverPlaysInItsFirstMinute)
{
    GameTestWorld world;
    GameObject* object = New("Blinker");
    KiteSpriteAnimation* animation = object->AddComponent<KiteSpriteAnimation>();
    object->AddComponent<IdleBlinkAnimation>();
    world.Step();
    EXPECT_FALSE(animation->GetEnabled());
    EXPECT_FALSE(animation->GetLoop());
    bool played = false;
    while (world.FramesRun() < 60 * GameTestWorld::kFramesPerSecond - 1 && !played)
    {
        world.Step();
        played = animation->GetEnabled();
    }
    EXPECT_FALSE(played) << "played at frame " << world.FramesRun();
    EXPECT_TRUE(world.StepUntil([&] { return animation->GetEnabled(); }, 240 * GameTestWorld::kFramesPerSecond + 2))
        << "by 300 s";
    EXPECT_TRUE(animation->Running());
}

TEST(ObjectActivatorTest, ItActivatesItsTargetAtStart)
{
    GameTestWorld world;
    GameObject* target = New("Target");
    target->SetActive(false);
    New("Activator")->AddComponent<ObjectActivator>()->targetObject = target;
    world.Step();
    EXPECT_TRUE(target->GetActiveSelf());
}
} // namespace
} // namespace Game
