#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Object.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/EventBus.h"
#include "managed/game/services/GameEventRecords.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// Remembers the cell its use aimed at.
class AimRecorder : public ActionScriptBase
{
    PRAVIX_OBJECT(AimRecorder, ActionScriptBase)
public:
    AimRecorder() = default;
    pravix::Routine MakePerformRoutine(StrikeRecord* strike) override
    {
        aimed = strike->cell;
        uses++;
        co_return;
    }
    Vector2 aimed;
    int32_t uses = 0;
};

// A reaction to a unit's flag that starts and never ends.
class StuckReaction : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StuckReaction, TessalyEngine::PravixBehaviour)
public:
    StuckReaction() = default;
    PRAVIX_MESSAGE(void, OnUnitFlagSet, GameEvtUnitFlagSet* record);
};

void StuckReaction::OnUnitFlagSet(GameEvtUnitFlagSet* record)
{
    record->Unit->pendingReactions++;
}

// Party unit a beside foe A, with a basic action that reaches one cell; a feed with a command menu.
class TurnRoutines : public ::testing::Test, public BattleFixture
{
protected:
    TurnRoutines()
    {
        pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
        Draw({
            ".....",
            "..aA.",
            ".....",
        });
        unit = Unit(0);
        unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        auto* basic = unit->GetGameObject()->AddComponent<ActionScriptBase>();
        basic->owner = unit;
        basic->range = 1;
        basic->targetMode = ActionScriptBase::kHostilesInRange;
        unit->actions->Add(basic);
        unit->moveRange = 1;
        menu = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Commands"));
        feed = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Feed"))->AddComponent<MessageFeed>();
        feed->commandMenu = menu;
        // Only its menu is wanted: the rest of the battle screen is not built here.
        feed->SetEnabled(false);
        world.Step();
    }

    // Cells at their grid points and the unit under a panel with a view, so that it can walk.
    void MakeWalkable(GridUnit* mover)
    {
        for (int32_t x = 0; x < 5; x++)
            for (int32_t y = 0; y < 3; y++)
                Cell(static_cast<float>(x), static_cast<float>(y))
                    ->GetTransform()
                    ->SetPosition(TessalyEngine::Vector3(static_cast<float>(x), static_cast<float>(y), 0));
        auto* layer = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Units"));
        layer->AddComponent<KitePanel>();
        mover->GetTransform()->SetParent(layer->GetTransform(), false);
        SpriteView* view = AttachTestView(mover);
        view->animation->SetFramesPerSecond(12);
        world.Step();
    }

    void Click(GridUnit* mover, float x, float y)
    {
        mover->StartCoroutine(mover->MakeCellCommandRoutine(Vector2(x, y)).Get());
        world.Step(60);
    }

    void Finish(bool control)
    {
        unit->StartCoroutine(unit->MakeFinishRoutine(control).Get());
        world.Step(2);
    }

    GridUnit* unit = nullptr;
    pravix::Ref<TessalyEngine::GameObject> menu;
    pravix::Ref<MessageFeed> feed;
};

TEST_F(TurnRoutines, ControlShowsTheCellsTheCursorAndTheMenuAndLosingItTakesThemAway)
{
    unit->turnStarted = true;
    Finish(true);
    EXPECT_TRUE(unit->commandable);
    EXPECT_FALSE(unit->busy);
    EXPECT_TRUE(unit->moveCells->Contains(Vector2(1, 1)));
    EXPECT_TRUE(Cell(1, 1)->walkMarked);
    EXPECT_TRUE(unit->targetCells->Contains(Vector2(3, 1)));
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(unit->cursor));
    EXPECT_TRUE(menu->GetActiveSelf());

    // An acted unit keeps control without the menu or a fresh target display.
    unit->acted = true;
    unit->targetCells->Clear();
    Finish(true);
    EXPECT_TRUE(unit->commandable);
    EXPECT_TRUE(unit->targetCells->Count() == 0);
    EXPECT_FALSE(menu->GetActiveSelf());

    Finish(false);
    EXPECT_FALSE(unit->commandable);
    EXPECT_TRUE(unit->busy);
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(unit->cursor));
    EXPECT_FALSE(menu->GetActiveSelf());
    EXPECT_TRUE(unit->turnStarted);
}

TEST_F(TurnRoutines, TheTurnStartWaitsForReactionsButNotForeverThenHandsControl)
{
    MakeWalkable(unit);
    unit->selectedAction = 0;
    auto* listener = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Listener"));
    listener->AddComponent<StuckReaction>();
    EventBus::AddListener(GameEvent::UnitFlagSetKey(), listener);
    // The wait for the stuck reaction is bounded, and says so when it gives up.
    ExpectLoggedLine("Reactions to a turn start of a still pending after 3600 frames (count 1, was 0)");
    unit->StartCoroutine(unit->MakeTurnStartRoutine().Get());
    EventBus::RemoveListener(GameEvent::UnitFlagSetKey(), listener);
    EXPECT_TRUE(unit->turnStarted);
    EXPECT_EQ(unit->pendingReactions, 1);
    world.Step(10);
    EXPECT_FALSE(unit->commandable);
    world.Step(GridUnit::kReactionWaitFrames);
    EXPECT_TRUE(unit->commandable);
    EXPECT_TRUE(unit->moveCells->Contains(Vector2(1, 1)));
    EXPECT_TRUE(unit->targetCells->Contains(Vector2(3, 1)));
}

TEST_F(TurnRoutines, ReleaseTakesControlCellsAndCursorButKeepsTheTurn)
{
    MakeWalkable(unit);
    unit->turnStarted = true;
    Finish(true);
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(unit->cursor));
    unit->StartCoroutine(unit->MakeReleaseRoutine().Get());
    world.Step(2);
    EXPECT_FALSE(unit->commandable);
    EXPECT_TRUE(unit->busy);
    EXPECT_EQ(unit->moveCells->Count(), 0);
    EXPECT_EQ(unit->targetCells->Count(), 0);
    EXPECT_FALSE(Cell(1, 1)->walkMarked);
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(unit->cursor));
    EXPECT_FALSE(menu->GetActiveSelf());
    EXPECT_TRUE(unit->turnStarted);
    EXPECT_FALSE(unit->moved || unit->done);
}

TEST_F(TurnRoutines, HandingControlBackClosesASpentStartedTurnNoCounterHolds)
{
    struct Case
    {
        bool done, acted, moved, turnStarted, countered, closes;
    };
    const Case cases[] = {
        {true, false, false, true, false, true},   {false, true, true, true, false, true},
        {false, false, true, true, false, false},  {false, true, false, true, false, false},
        {true, false, false, false, false, false}, {true, true, true, true, true, false},
    };
    for (const Case& c : cases)
    {
        unit->done = c.done;
        unit->acted = c.acted;
        unit->moved = c.moved;
        unit->turnStarted = c.turnStarted;
        unit->countered = c.countered;
        Finish(true);
        SCOPED_TRACE(testing::Message() << "done " << c.done << " acted " << c.acted << " moved " << c.moved
                                        << " started " << c.turnStarted << " countered " << c.countered);
        EXPECT_EQ(unit->commandable, !c.closes);
        if (c.closes)
        {
            EXPECT_TRUE(unit->acted && unit->moved && unit->done);
            EXPECT_FALSE(unit->turnStarted);
            EXPECT_TRUE(unit->busy);
            EXPECT_EQ(unit->moveCells->Count(), 0);
            EXPECT_EQ(unit->targetCells->Count(), 0);
            EXPECT_FALSE(Cell(1, 1)->walkMarked);
            EXPECT_FALSE(menu->GetActiveSelf());
            EXPECT_FALSE(TessalyEngine::Object::IsAlive(unit->cursor));
        }
        Finish(false);
    }
}
TEST_F(TurnRoutines, TwoMoveClicksSpendTheMoveThenTheTurn)
{
    MakeWalkable(unit);
    unit->turnStarted = true;
    Finish(true);
    ASSERT_TRUE(unit->moveCells->Contains(Vector2(1, 1)));
    Click(unit, 1, 1);
    EXPECT_TRUE(unit->moved);
    EXPECT_FALSE(unit->done);
    EXPECT_EQ(unit->cellX, 1);
    EXPECT_EQ(Cell(1, 1)->occupant.Get(), unit->GetGameObject());
    EXPECT_EQ(Cell(2, 1)->kind, GridCell::kFree);
    EXPECT_TRUE(unit->commandable);
    EXPECT_TRUE(unit->turnStarted);
    ASSERT_TRUE(unit->moveCells->Contains(Vector2(0, 1)));
    Click(unit, 0, 1);
    EXPECT_TRUE(unit->done);
    EXPECT_EQ(Cell(0, 1)->kind, GridCell::kOccupied);
    EXPECT_FALSE(unit->turnStarted);
    EXPECT_FALSE(unit->commandable);
    EXPECT_EQ(unit->moveCells->Count(), 0);
    // A spent unit's clicks are ignored.
    Click(unit, 1, 1);
    EXPECT_EQ(unit->cellX, 0);
}

TEST_F(TurnRoutines, ADashCellFromAnUnmovedUnitSpendsTheTurn)
{
    GridUnit* foe = Unit(1);
    foe->moveRange = 1;
    MakeWalkable(foe);
    foe->turnStarted = true;
    foe->StartCoroutine(foe->MakeFinishRoutine(true).Get());
    world.Step(2);
    ASSERT_TRUE(Cell(2, 0)->dashMarked);
    Click(foe, 2, 0);
    EXPECT_TRUE(foe->done);
    EXPECT_EQ(foe->cellX, 2);
    EXPECT_FALSE(foe->turnStarted);
}
// Five party units in a row above foe A, each with a recording basic action that reaches A.
class TeamStandby : public ::testing::Test, public BattleFixture
{
protected:
    TeamStandby()
    {
        pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
        Draw({
            ".....",
            "abcde",
            "..A..",
        });
        layer = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Units"));
        layer->AddComponent<KitePanel>();
        for (int32_t i = 0; i < 5; i++)
        {
            GridUnit* member = Unit(i);
            member->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
            auto* basic = member->GetGameObject()->AddComponent<AimRecorder>();
            basic->owner = member;
            basic->range = 3;
            basic->targetMode = ActionScriptBase::kHostilesInRange;
            member->actions->Add(basic);
            member->GetTransform()->SetParent(layer->GetTransform(), false);
            AttachTestView(member);
        }
        world.Step();
    }

    AimRecorder* Basic(int32_t index) { return static_cast<AimRecorder*>((*Unit(index)->actions)[0].Get()); }

    pravix::Ref<TessalyEngine::GameObject> layer;
};

TEST_F(TeamStandby, WaitingWithFourOthersSpentGoesStraightIntoStandbyAndEndsTheTurn)
{
    for (int32_t i = 1; i < 5; i++)
    {
        Unit(i)->acted = true;
        Unit(i)->done = true;
    }
    GridUnit* waiter = Unit(0);
    waiter->turnStarted = true;
    waiter->StartCoroutine(waiter->MakeFinishRoutine(true).Get());
    world.Step(2);
    ASSERT_TRUE(waiter->commandable);
    LogCapture log;
    waiter->StartCoroutine(waiter->MakeWaitCommandRoutine().Get());
    world.Step(3);
    const std::string waited =
        "BattleRecord: wait: " + BattleRecord::NameOf(waiter)->ToUTF8() + " waits, standing ready";
    EXPECT_EQ(1, log.Count(waited)) << waited;
    EXPECT_TRUE(waiter->standby);
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(waiter->standbyMarkA));
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(waiter->standbyMarkB));
    EXPECT_TRUE(waiter->done && waiter->acted && waiter->moved);
    EXPECT_FALSE(waiter->turnStarted);
    EXPECT_FALSE(waiter->commandable);
    EXPECT_FALSE(waiter->busy);
    // A second wait without control is ignored.
    waiter->StartCoroutine(waiter->MakeWaitCommandRoutine().Get());
    EXPECT_FALSE(waiter->busy);
    EXPECT_EQ(1, log.Count("BattleRecord: wait: ")) << "the ignored wait is not recorded";

    waiter->StartCoroutine(waiter->MakeStateRoutine(false, false).Get());
    world.Step();
    EXPECT_FALSE(waiter->standby);
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(waiter->standbyMarkA));
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(waiter->standbyMarkB));
}

TEST_F(TeamStandby, TheLastOfFiveAliveInStandbyStrikesTheCommonTargetAndFourDoNot)
{
    for (int32_t alive : {4, 5})
    {
        SCOPED_TRACE(testing::Message() << alive << " alive");
        for (int32_t i = 0; i < 5; i++)
        {
            Unit(i)->StartCoroutine(Unit(i)->MakeStateRoutine(false, false).Get());
            Unit(i)->GetInfo()->health = i < alive ? 10 : 0;
            Basic(i)->uses = 0;
        }
        world.Step();
        for (int32_t i = 0; i < 4; i++)
            Unit(i)->StartCoroutine(Unit(i)->MakeStateRoutine(true, false).Get());
        world.Step();
        for (int32_t i = 0; i < 5; i++)
            EXPECT_EQ(Basic(i)->uses, 0);
        Unit(4)->StartCoroutine(Unit(4)->MakeStateRoutine(true, false).Get());
        world.Step();
        EXPECT_EQ(Basic(4)->uses, alive == 5 ? 1 : 0);
        if (alive == 5)
        {
            EXPECT_TRUE(TessalyEngine::Vector2::Equal(Basic(4)->aimed, Vector2(2, 0)));
        }
    }
}
} // namespace
} // namespace Game

GAME_CLASS(AimRecorder, Game::ActionScriptBase) {}
GAME_CLASS(StuckReaction, TessalyEngine::PravixBehaviour) {}
