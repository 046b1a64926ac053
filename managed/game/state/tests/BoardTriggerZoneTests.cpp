#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/BoardTriggerZone.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/ReachPointByRoundRule.h"
#include "managed/game/state/ReachPointRule.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

// A stage whose goals are a reach-point goal, an inactive one and a goal of another kind, and a zone at
// cell (2, 1) watching for the party.
class BoardTriggerZoneTest : public ::testing::Test, public BattleFixture
{
protected:
    BoardTriggerZoneTest()
    {
        ContentEntry* entry = pravix::NewObject<GameObject>(Str("Entry"))->AddComponent<ContentEntry>();
        auto* goals = pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>();
        reach = Goal<ReachPointRule>(goals, ReachPointRule::KindName());
        inactive = Goal<ReachPointByRoundRule>(goals, ReachPointByRoundRule::KindName());
        inactive->achievable = false;
        other = Goal<ReachPointRule>(goals, Str("Elsewhere"));
        entry->goalLists->Add(goals);
        ContentDatabase::currentEntry = entry;
        hub->stageIndex = 0;
        // A completed goal is announced in the feed, over its gauge.
        HudFixture::BuildFeed()->SetEnabled(false);
    }
    ~BoardTriggerZoneTest() override { ContentDatabase::currentEntry = nullptr; }

    template <class Rule> Rule* Goal(pravix::List<pravix::Ref<ConditionRule>>* goals, pravix::String* key)
    {
        Rule* rule = pravix::NewObject<Rule>();
        rule->key = key;
        goals->Add(rule);
        return rule;
    }
    BoardTriggerZone* Zone(bool withAnimation)
    {
        GameObject* object = pravix::NewObject<GameObject>(Str("Zone"));
        object->SetActive(false);
        if (withAnimation)
            object->AddComponent<KiteSpriteAnimation>();
        BoardTriggerZone* zone = object->AddComponent<BoardTriggerZone>();
        zone->centre = TessalyEngine::Vector2(2, 1);
        zone->group = 0;
        object->SetActive(true);
        return zone;
    }

    pravix::Ref<ConditionRule> reach;
    pravix::Ref<ConditionRule> inactive;
    pravix::Ref<ConditionRule> other;
};

TEST_F(BoardTriggerZoneTest, AUnitOfItsGroupOnTheCentreDoesNotTriggerTheZone)
{
    Draw({
        ".....",
        "..aA.",
        ".....",
    });
    Zone(false);
    world.Step(GameTestWorld::kFramesPerSecond);
    EXPECT_FALSE(reach->IsCompleted()) << "the party unit stands on the centre, a foe beside it";
}

TEST_F(BoardTriggerZoneTest, AUnitBesideTheCentreCompletesTheActiveReachGoalsOnly)
{
    Draw({
        ".....",
        ".....",
        ".a...",
    });
    Zone(false);
    world.Step(3);
    EXPECT_TRUE(reach->IsCompleted());
    EXPECT_FALSE(inactive->IsCompleted()) << "a goal that can no longer be met stays open";
    EXPECT_FALSE(other->IsCompleted());
}

// The zone watches for the whole battle, so its polls must leave nothing behind: a waiting turn that makes
// objects every few frames feeds the collector for as long as the player thinks.
TEST_F(BoardTriggerZoneTest, AWaitingZoneMakesNoObjectsAndSeesAUnitThatComesLater)
{
    Draw({
        ".....",
        ".....",
        "a....",
    });
    Zone(false);
    world.Step(GameTestWorld::kFramesPerSecond);
    const uint64_t before = pravix::ThreadAllocationCount();
    world.Step(2 * GameTestWorld::kFramesPerSecond);
    EXPECT_EQ(pravix::ThreadAllocationCount(), before) << "polls that find nobody made objects";
    EXPECT_FALSE(reach->IsCompleted());

    Cell(0, 0)->kind = GridCell::kFree;
    Cell(0, 0)->occupant = nullptr;
    Place(Unit(0), Cell(1, 1));
    world.Step(GameTestWorld::kFramesPerSecond / 4);
    EXPECT_TRUE(reach->IsCompleted()) << "a unit that steps beside the zone later is seen within a poll";
}

TEST_F(BoardTriggerZoneTest, AnEmptyAnimationPrefixStillCompletesTheGoals)
{
    Draw({
        "...a.",
        ".....",
        ".....",
    });
    BoardTriggerZone* zone = Zone(true);
    world.Step(3);
    EXPECT_TRUE(reach->IsCompleted());
    EXPECT_TRUE(zone->GetComponent<KiteSpriteAnimation>()->GetNamePrefix() == nullptr ||
                zone->GetComponent<KiteSpriteAnimation>()->GetNamePrefix()->Length() == 0);
}
} // namespace
} // namespace Game
