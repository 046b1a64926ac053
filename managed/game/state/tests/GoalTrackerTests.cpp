#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/game/state/EarlyDefeatCountRule.h"
#include "managed/game/state/PartyHealthFloorRule.h"
#include "managed/game/state/RoundLimitRule.h"
#include "managed/game/state/tests/GoalTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteAnchor.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/GoalTracker.h"

namespace Game
{
namespace
{
using GoalList = pravix::List<pravix::Ref<ConditionRule>>;

class GoalTrackerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        goals = world.OneStageGoals();
        world.entry->subEntryKinds->Add(0);
        TessalyEngine::GameObject* holder = HudFixture::New("Tracker");
        holder->AddComponent<KiteAnchor>();
        tracker = holder->AddComponent<GoalTracker>();
        tracker->panel = HudFixture::New("Frame")->GetTransform();
        tracker->label = HudFixture::New("List")->AddComponent<UILabel>();
        tracker->sideObject = HudFixture::New("Side");
        tracker->sideObject->SetActive(false);
    }

    std::string List() { return tracker->label->GetText()->ToUTF8(); }
    bool Shown() { return tracker->panel->GetGameObject()->GetActiveSelf(); }

    GoalTestWorld world;
    pravix::Ref<GoalList> goals;
    pravix::Ref<GoalTracker> tracker;
};

TEST_F(GoalTrackerTest, EachOpenGoalGetsItsMarkAndAClosedOneLeavesTheNextFrame)
{
    auto* limit = pravix::NewObject<RoundLimitRule>();
    limit->key = RoundLimitRule::KindName();
    limit->limit = 5;
    auto* floor = pravix::NewObject<PartyHealthFloorRule>();
    floor->key = PartyHealthFloorRule::KindName();
    floor->percent = 30;
    floor->achievable = false;
    goals->Add(limit);
    goals->Add(floor);
    world.hub->roundNumber = 2;

    world.world.Step();
    EXPECT_TRUE(Shown());
    EXPECT_EQ("[ ] - Win by round 2/5\n[-] - Keep everyone above 30%\n", List());
    EXPECT_EQ(-18.0f, tracker->anchor->pixelOffset.y);

    limit->closed = true;
    tracker->sideObject->SetActive(true);
    world.world.Step();
    EXPECT_EQ("[-] - Keep everyone above 30%\n", List()) << "the failed mark stays until the goal is closed";
    EXPECT_EQ(0.0f, tracker->anchor->pixelOffset.y);
}

// The lines are kept while nothing they read changes; a goal's counter, the round or a goal added to the
// list each write them again.
TEST_F(GoalTrackerTest, TheLinesAreWrittenAgainOnlyWhenWhatTheyReadChanges)
{
    auto* limit = pravix::NewObject<RoundLimitRule>();
    limit->key = RoundLimitRule::KindName();
    limit->limit = 5;
    goals->Add(limit);
    world.hub->roundNumber = 2;
    world.world.Step();
    world.world.Step();
    world.hub->roundNumber = 3;
    world.world.Step();
    EXPECT_EQ("[ ] - Win by round 3/5\n", List());
    limit->limit = 6;
    world.world.Step();
    EXPECT_EQ("[ ] - Win by round 3/6\n", List());
    auto* floor = pravix::NewObject<PartyHealthFloorRule>();
    floor->key = PartyHealthFloorRule::KindName();
    floor->percent = 30;
    goals->Add(floor);
    world.world.Step();
    EXPECT_EQ("[ ] - Win by round 3/6\n[ ] - Keep everyone above 30%\n", List());
    floor->percent = 40;
    world.world.Step();
    EXPECT_EQ("[ ] - Win by round 3/6\n[ ] - Keep everyone above 40%\n", List());
    // A goal that reads the hub's count of defeats, with nothing of its own changing.
    goals->Clear();
    auto* early = pravix::NewObject<EarlyDefeatCountRule>();
    early->key = EarlyDefeatCountRule::KindName();
    early->target = 2;
    goals->Add(early);
    world.hub->defeatCount = 0;
    world.world.Step();
    const std::string before = List();
    world.hub->defeatCount = 1;
    world.world.Step();
    EXPECT_NE(before, List());
    EXPECT_NE(std::string::npos, List().find("1/2")) << List();
}

TEST_F(GoalTrackerTest, TheRoundGoalModeCountsTheRoundsLeftToTheNextRoundGoal)
{
    auto* hidden = pravix::NewObject<ConditionRule>();
    goals->Add(hidden);
    (*world.entry->subEntryKinds)[0] = GoalTracker::kRoundGoalMode;
    world.entry->roundGoals->Add(6);
    world.hub->roundNumber = 4;
    world.world.Step();
    EXPECT_EQ("\nRound goal 6, 2 to go", List());
}

TEST_F(GoalTrackerTest, TheTrackerHidesWithTheHudAndWithoutGoals)
{
    world.world.Step();
    EXPECT_FALSE(Shown()) << "no goals";
    goals->Add(pravix::NewObject<ConditionRule>());
    world.feed->hudShown = false;
    world.world.Step();
    EXPECT_FALSE(Shown()) << "the HUD is hidden";
    world.feed->hudShown = true;
    world.world.Step();
    EXPECT_TRUE(Shown());
}
} // namespace
} // namespace Game
