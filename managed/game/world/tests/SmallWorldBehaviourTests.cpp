#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionResolver.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/world/AspectOffset.h"
#include "managed/game/world/HealthFloor.h"
#include "managed/game/world/IdleBlinkAnimation.h"
#include "managed/game/world/ObjectActivator.h"
#include "managed/game/world/PlacedWidget.h"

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
// The widget's colour is kept at start; placing takes the z of the local scale, not of the position.
TEST(PlacedWidgetTest, ItKeepsItsWidgetsColourAndPlacesAtTheScalesDepth)
{
    GameTestWorld world;
    GameObject* object = New("Placed");
    KiteSprite* sprite = object->AddComponent<KiteSprite>();
    sprite->SetColor(TessalyEngine::Color(0.2f, 0.4f, 0.6f, 0.8f));
    PlacedWidget* placed = object->AddComponent<PlacedWidget>();
    world.Step();
    EXPECT_EQ(placed->baseColor.b, 0.6f);
    EXPECT_EQ(placed->baseColor.a, 0.8f);
    object->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 3));
    object->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(0, 0, 7));
    placed->SetXY(10, -4);
    const TessalyEngine::Vector3 position = object->GetTransform()->GetLocalPosition();
    EXPECT_EQ(position.x, 10.0f);
    EXPECT_EQ(position.y, -4.0f);
    EXPECT_EQ(position.z, 3.0f);
}
} // namespace
} // namespace Game
