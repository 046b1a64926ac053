#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Object.h"
#include "managed/engine/Time.h"
#include "managed/engine/Touch.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SlotChoice.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/tests/HubTurnFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// Counts its per-frame checks.
class CountingRule : public ConditionRule
{
    PRAVIX_OBJECT(CountingRule, ConditionRule)
public:
    CountingRule() = default;
    void Check() override { checks++; }
    int32_t checks = 0;
};

TEST_F(HubTurns, SwitchingReleasesTheActiveUnitAndStartsTheOthersTurn)
{
    GridUnit* b = Unit(1);
    ASSERT_TRUE(a->commandable);
    hub->StartCoroutine(hub->MakeSwitchUnitRoutine(b).Get());
    world.Step(5);
    EXPECT_FALSE(a->commandable);
    EXPECT_EQ(a->moveCells->Count(), 0);
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(a->cursor));
    EXPECT_EQ(hub->activeIndex, 1);
    EXPECT_TRUE(b->turnStarted);
    EXPECT_TRUE(b->commandable);
    EXPECT_TRUE(b->moveCells->Contains(Vector2(2, 0)));
    EXPECT_FALSE(hub->switchingUnit);

    // The active unit itself, a switch under way, or an active unit without control: nothing.
    hub->StartCoroutine(hub->MakeSwitchUnitRoutine(b).Get());
    EXPECT_FALSE(hub->switchingUnit);
    hub->switchingUnit = true;
    hub->StartCoroutine(hub->MakeSwitchUnitRoutine(a).Get());
    world.Step(3);
    EXPECT_EQ(hub->activeIndex, 1);
    hub->switchingUnit = false;
    b->commandable = false;
    hub->StartCoroutine(hub->MakeSwitchUnitRoutine(a).Get());
    world.Step(3);
    EXPECT_EQ(hub->activeIndex, 1);
    EXPECT_FALSE(a->commandable);
}

// The phase waits on the turn it began (a's); switched away from, a hands the turn to b, and the wait goes
// on through b's turn, then ends with a not done, for the phase to give a its turn again.
TEST_F(HubTurns, AWaitOnATurnSwitchedAwayFromLastsUntilTheSwitchedToUnitsTurnEnds)
{
    GridUnit* b = Unit(1);
    ASSERT_TRUE(hub->IsTurnRunning(a));
    hub->StartCoroutine(hub->MakeSwitchUnitRoutine(b).Get());
    world.Step(5);
    EXPECT_FALSE(a->turnStarted) << "the released unit's turn is given back to the phase";
    EXPECT_TRUE(b->turnStarted);
    EXPECT_TRUE(hub->IsTurnRunning(a)) << "b's turn runs in a's place";
    b->StartCoroutine(b->MakeEndTurnRoutine().Get());
    world.Step(2);
    EXPECT_FALSE(hub->IsTurnRunning(a));
    EXPECT_FALSE(a->done);
    EXPECT_TRUE(b->done);
}

TEST_F(HubTurns, TabSwitchesToTheNextEligiblePartyUnitOnceTheIntroIsOver)
{
    hub->introRunning = true;
    GameTestWorld::HoldKey(GameStateHub::kTabKey, true);
    world.Step();
    GameTestWorld::HoldKey(GameStateHub::kTabKey, false);
    world.Step(5);
    EXPECT_EQ(hub->activeIndex, 0);

    hub->introRunning = false;
    GameTestWorld::HoldKey(GameStateHub::kTabKey, true);
    world.Step();
    GameTestWorld::HoldKey(GameStateHub::kTabKey, false);
    world.Step(5);
    EXPECT_EQ(hub->activeIndex, 1);
    EXPECT_TRUE(Unit(1)->commandable);
    EXPECT_FALSE(a->commandable);
}

TEST_F(HubTurns, TheIntroFastForwardsWhileAKeyIsHeldOrATouchLongerThanItsHold)
{
    hub->introRunning = true;
    GameTestWorld::HoldKey(GameStateHub::kReturnKey, true);
    world.Step(2);
    EXPECT_TRUE(PointerPicker::FocusClaimed) << "the intro keeps the board from picking";
    EXPECT_EQ(TessalyEngine::Time::GetTimeScale(), GameStateHub::kFastForwardScale);
    EXPECT_TRUE(hub->fastForwardUsed);
    GameTestWorld::HoldKey(GameStateHub::kReturnKey, false);
    world.Step();
    EXPECT_EQ(TessalyEngine::Time::GetTimeScale(), 1.0f);

    hub->fastForwardUsed = false;
    TessalyEngine::Touch touch;
    touch.m_Phase = TessalyEngine::kTouchPhaseStationary;
    GameTestWorld::SetTouches(&touch, 1);
    // 0.7 s of frames changes nothing yet.
    world.Step(static_cast<int32_t>(GameStateHub::kTouchHoldSeconds * GameTestWorld::kFramesPerSecond));
    EXPECT_EQ(TessalyEngine::Time::GetTimeScale(), 1.0f);
    EXPECT_FALSE(hub->fastForwardUsed);
    world.Step(2);
    EXPECT_EQ(TessalyEngine::Time::GetTimeScale(), GameStateHub::kFastForwardScale);
    EXPECT_TRUE(hub->fastForwardUsed);
    GameTestWorld::SetTouches(nullptr, 0);
    world.Step();
    EXPECT_EQ(hub->touchHoldTime, 0.0f);

    hub->introRunning = false;
    world.Step();
    EXPECT_EQ(TessalyEngine::Time::GetTimeScale(), 1.0f);
    EXPECT_FALSE(PointerPicker::FocusClaimed);
}

TEST_F(HubTurns, TheStagesGoalsAreCheckedEveryFrameAfterTheIntro)
{
    auto* entry = pravix::NewObject<ContentEntry>();
    entry->goalLists = pravix::NewObject<pravix::List<pravix::Ref<pravix::List<pravix::Ref<ConditionRule>>>>>();
    auto* goals = pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>();
    auto* rule = pravix::NewObject<CountingRule>();
    goals->Add(rule);
    entry->goalLists->Add(goals);
    ContentDatabase::currentEntry = entry;
    hub->stageIndex = 0;
    world.Step(3);
    EXPECT_EQ(rule->checks, 3);
    hub->introRunning = true;
    world.Step(2);
    EXPECT_EQ(rule->checks, 3);
    // A stage past the lists checks nothing.
    hub->introRunning = false;
    hub->stageIndex = 1;
    world.Step(2);
    EXPECT_EQ(rule->checks, 3);
}

TEST_F(HubTurns, TheBattleIsLostOnceNoPartyUnitStandsAndTheResultPanelShows)
{
    Unit(0)->GetInfo()->health = 0;
    world.Step(2);
    EXPECT_FALSE(hub->battleOver);
    Unit(1)->GetInfo()->health = 0;
    world.Step();
    EXPECT_TRUE(hub->battleOver);
    EXPECT_TRUE(feed->resultPanel->GetActiveSelf());
}

TEST_F(HubTurns, ChoosingAnActionOpensItsMenuAndChoosingItAgainGoesBackToTheFirst)
{
    hub->OnActionChosen(1.6f);
    world.Step();
    EXPECT_EQ(a->selectedAction, 1);
    EXPECT_TRUE(feed->confirmPanel->GetActiveSelf());
    EXPECT_EQ(choice->slotIndex, 1.0f);
    EXPECT_TRUE(a->targetCells->Contains(Vector2(3, 1)));

    hub->OnActionChosen(1.0f);
    world.Step();
    EXPECT_EQ(a->selectedAction, 0);
    EXPECT_FALSE(feed->confirmPanel->GetActiveSelf());
    EXPECT_TRUE(a->moveCells->Contains(Vector2(2, 1)));

    // A picked action in place of the move cells; picking away from it goes back to the first.
    hub->OnActionPicked(true, 1);
    EXPECT_EQ(a->selectedAction, 1);
    EXPECT_EQ(a->moveCells->Count(), 0);
    EXPECT_TRUE(a->targetCells->Contains(Vector2(3, 1)));
    hub->OnActionPicked(false, 1);
    EXPECT_EQ(a->selectedAction, 1);
    EXPECT_EQ(a->moveCells->Count(), 0);
    hub->OnActionPicked(false, 0);
    world.Step();
    EXPECT_EQ(a->selectedAction, 0);
    EXPECT_TRUE(a->moveCells->Contains(Vector2(2, 1)));
}
} // namespace
} // namespace Game

GAME_CLASS(CountingRule, Game::ConditionRule) {}
