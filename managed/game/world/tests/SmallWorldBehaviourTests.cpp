#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/UpgradeNode.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/PickTarget.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/world/AspectOffset.h"
#include "managed/game/world/EntryGate.h"
#include "managed/game/world/HealthFloor.h"
#include "managed/game/world/IdleBlinkAnimation.h"
#include "managed/game/world/LinkOpenButton.h"
#include "managed/game/world/LinkOpenDialog.h"
#include "managed/game/world/MemberColorTint.h"
#include "managed/game/world/ObjectActivator.h"
#include "managed/game/world/PlacedWidget.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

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

TEST(MemberColorTintTest, TheWidgetTakesTheRosterMembersDisplayColour)
{
    GameTestWorld world;
    GameDataStore::Instance()->NewGame();
    auto* roster = pravix::NewObject<pravix::List<pravix::Ref<TeamMember>>>();
    for (float red : {0.1f, 0.6f})
    {
        TeamMember* member = New("Member")->AddComponent<TeamMember>();
        member->SetColor(red, 0.2f, 0.3f, 1);
        roster->Add(member);
    }
    PlayerProfile::Instance()->roster = roster;
    GameObject* object = New("Tinted");
    KiteSprite* sprite = object->AddComponent<KiteSprite>();
    object->AddComponent<MemberColorTint>()->memberIndex = 1;
    world.Step();
    const TessalyEngine::Color expected = (*roster)[1]->GetDisplayColor();
    EXPECT_FLOAT_EQ(sprite->GetColor().r, expected.r);
    EXPECT_FLOAT_EQ(sprite->GetColor().g, expected.g);
    EXPECT_NE(sprite->GetColor().r, (*roster)[0]->GetDisplayColor().r);
}

// The profile's upgrades "Open" (owned), "Shut" (not owned) and "Passed" (owned, its next level "Open" active
// too), and a gate with a sprite and a click target over them.
class EntryGateTest : public ::testing::Test
{
protected:
    EntryGateTest()
    {
        GameDataStore::Instance()->NewGame();
        auto* nodes = pravix::NewObject<pravix::List<pravix::Ref<UpgradeNode>>>();
        for (const char* name : {"Open", "Shut", "Passed"})
            nodes->Add(New(name)->AddComponent<UpgradeNode>());
        (*nodes)[0]->SetOwned(true);
        (*nodes)[2]->SetOwned(true);
        (*nodes)[2]->nextLevel = (*nodes)[0];
        PlayerProfile::Instance()->upgradeNodes = nodes;
    }

    EntryGate* MakeGate(std::initializer_list<const char*> watched)
    {
        GameObject* object = New("Gate");
        object->SetActive(false);
        object->AddComponent<KiteSprite>()->SetEnabled(false);
        object->AddComponent<PickTarget>();
        EntryGate* gate = object->AddComponent<EntryGate>();
        for (const char* name : watched)
            gate->watched->Add(New(name)->GetTransform());
        object->SetActive(true);
        world.Step();
        return gate;
    }

    GameTestWorld world;
};

TEST_F(EntryGateTest, TheFirstOpenEntryShowsTheSpriteAndAShutOneBeforeItMakesTheGateUnclickable)
{
    ASSERT_TRUE(PlayerProfile::IsEntryActive(pravix::Str("Open")));
    ASSERT_FALSE(PlayerProfile::IsEntryActive(pravix::Str("Shut")));
    EXPECT_FALSE(PlayerProfile::IsEntryActive(pravix::Str("Passed"))) << "owned, but its next level is active";
    EXPECT_THROW(PlayerProfile::IsEntryActive(pravix::Str("Nowhere")), pravix::NullReferenceException*);
    EntryGate* gate = MakeGate({"Shut", "Open"});
    EXPECT_TRUE(gate->GetComponent<KiteSprite>()->GetEnabled());
    EXPECT_FALSE(gate->GetComponent<PickTarget>()->GetEnabled());

    gate = MakeGate({"Open", "Shut"});
    EXPECT_TRUE(gate->GetComponent<KiteSprite>()->GetEnabled());
    EXPECT_TRUE(gate->GetComponent<PickTarget>()->GetEnabled()) << "the walk ends at the open entry";

    gate = MakeGate({"Shut"});
    EXPECT_FALSE(gate->GetComponent<KiteSprite>()->GetEnabled());
}

TEST(LinkOpenDialogTest, TheDialogAsksWithTheLinkAndItsConfirmButtonOpensIt)
{
    GameTestWorld world;
    LinkOpenDialog* dialog = New("Screen")->AddComponent<LinkOpenDialog>();
    dialog->firstObject = New("Page");
    dialog->secondObject = New("Question");
    dialog->secondObject->SetActive(false);
    dialog->confirmButton = New("Yes")->AddComponent<LinkOpenButton>();
    dialog->Show(pravix::Str("https://www.tessaly.net/news"));
    EXPECT_FALSE(dialog->firstObject->GetActiveSelf());
    EXPECT_TRUE(dialog->secondObject->GetActiveSelf());
    EXPECT_TRUE(world.OpenedAddresses().empty()) << "nothing opens before the answer";
    dialog->confirmButton->OnClick();
    EXPECT_EQ(world.OpenedAddresses(), std::vector<std::string>{"https://www.tessaly.net/news"});
}
} // namespace
} // namespace Game
