#include <gtest/gtest.h>

#include <string>

#include "managed/game/actions/FarKnockbackStrikeAction.h"
#include "managed/game/actions/LungeShoveAction.h"
#include "managed/game/actions/PushFirstStrikeAction.h"
#include "managed/game/actions/StaggerStrikeAction.h"
#include "managed/game/actions/SteppingLungeStrikeAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/ActionBoardFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

std::string Key(Vector2 key)
{
    return std::to_string(static_cast<int32_t>(key.x)) + "," + std::to_string(static_cast<int32_t>(key.y));
}

TEST_F(ActionBase, AKnockBackStopsAtTheLastOpenCell)
{
    struct
    {
        const char* what;
        int32_t count;
        Vector2 from, to;
        const char* expected;
    } const cases[] = {
        {"two open cells along the row", 2, {4, 4}, {6, 4}, "8,4"},
        {"the board's edge", 5, {4, 4}, {6, 4}, "8,4"},
        {"a blocked cell", 3, {3, 7}, {3, 6}, "3,6"},
        {"a fallen unit's cell", 3, {4, 4}, {5, 5}, "5,5"},
        {"a diagonal rounds each step, halves to even", 3, {4, 4}, {5, 3}, "7,1"},
        {"distance 0", 0, {4, 4}, {6, 4}, "6,4"},
        {"no direction", 3, {6, 4}, {6, 4}, "6,4"},
        {"an occupied cell", 4, {8, 6}, {8, 7}, "8,7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Key(ActionScriptBase::TraceKnockbackCell(c.count, c.from, c.to))) << c.what;
}

TEST_F(ActionBase, OnlyAStandingMovableHitTargetOfTheTwoSidesIsKnockedBack)
{
    struct
    {
        const char* what;
        float x, y;
        bool dodged, countered, fixed, fallen;
        const char* expected;
    } const cases[] = {
        {"a hit foe", 6, 4, false, false, false, false, "8,4"},
        {"a dodged one", 6, 4, true, false, false, false, "6,4"},
        {"a countered one", 6, 4, false, true, false, false, "6,4"},
        {"a fixed one", 6, 4, false, false, true, false, "6,4"},
        {"a fallen one", 6, 4, false, false, false, true, "6,4"},
        {"a unit of side 2", 0, 8, false, false, false, false, "0,8"},
    };
    pravix::Ref<GridUnit> foe = UnitAt(6, 4);
    for (const auto& c : cases)
    {
        GridUnit* unit = c.x == 6 ? foe.Get() : UnitAt(c.x, c.y);
        ASSERT_NE(nullptr, unit) << c.what;
        unit->PlaceOnCell(c.x, c.y);
        ActionResolver* info = unit->GetInfo();
        info->immovable = c.fixed;
        info->health = c.fallen ? 0 : 50;
        action->dodged = c.dodged;
        action->countered = c.countered;
        action->targetCell = Vector2(c.x, c.y);
        ended = false;
        action->StartCoroutine(Wait(action->MakeKnockbackRoutine(info, 2)).Get());
        ASSERT_TRUE(world.StepUntil([&] { return ended; }, 300)) << c.what;
        EXPECT_EQ(c.expected, Key(Vector2(unit->cellX, unit->cellY))) << c.what;
        GridCell* cell = board->cells->Get(Vector2(unit->cellX, unit->cellY));
        EXPECT_EQ(GridCell::kOccupied, cell->kind) << c.what;
        EXPECT_EQ(unit->GetGameObject(), cell->occupant.Get()) << c.what;
        if (std::string(c.expected) == "8,4")
        {
            EXPECT_EQ(GridCell::kFree, board->cells->Get(Vector2(6, 4))->kind) << "the cell left behind";
            EXPECT_NEAR(8, unit->body->GetPosition().x, 1e-3f) << "walked there";
        }
    }
}

TEST_F(ActionBase, ASidePushInTheOwnersColumnGoesAlongTheTargetsRow)
{
    action->iconName = pravix::String::Concat(pravix::Str("blade"), ActionScriptBase::SidePushTag());
    GridUnit* foe = UnitAt(4, 6);
    action->targetCell = Vector2(4, 6);
    ended = false;
    action->StartCoroutine(Wait(action->MakeKnockbackRoutine(foe->GetInfo(), 2)).Get());
    ASSERT_TRUE(world.StepUntil([&] { return ended; }, 300));
    EXPECT_EQ(6, foe->cellY) << "still in its row";
    // Pushed from (5, 6) it goes to (2, 6); from (3, 6) the fallen unit's cell at (6, 6) stops it at (5, 6).
    EXPECT_TRUE(foe->cellX == 2 || foe->cellX == 5) << foe->cellX;
}

TEST_F(ActionBase, APullTakesTheFreeCellNearestTheTargetOrLeavesTheUnit)
{
    GridUnit* foe = UnitAt(8, 8);
    action->targetCell = Vector2(8, 8);
    ended = false;
    action->StartCoroutine(Wait(action->MakePullRoutine(foe)).Get());
    ASSERT_TRUE(world.StepUntil([&] { return ended; }, 300));
    EXPECT_EQ("5,5", Key(Vector2(foe->cellX, foe->cellY)));
    EXPECT_EQ(GridCell::kFree, board->cells->Get(Vector2(8, 8))->kind);
    EXPECT_EQ(foe->GetGameObject(), board->cells->Get(Vector2(5, 5))->occupant.Get());

    // Every cell around the acting unit taken: nowhere to go.
    for (float x = -1; x <= 9; x++)
        for (float y = -1; y <= 9; y++)
        {
            pravix::Ref<GridCell> cell;
            if (board->cells->TryGetValue(Vector2(x, y), cell) && cell->kind == GridCell::kFree)
                cell->kind = GridCell::kBlocked;
        }
    GridUnit* far = UnitAt(0, 0);
    action->targetCell = Vector2(0, 0);
    ended = false;
    action->StartCoroutine(Wait(action->MakePullRoutine(far)).Get());
    ASSERT_TRUE(world.StepUntil([&] { return ended; }, 300));
    EXPECT_EQ("0,0", Key(Vector2(far->cellX, far->cellY)));
    EXPECT_EQ(GridCell::kOccupied, board->cells->Get(Vector2(0, 0))->kind);
}

TEST_F(ActionBase, StrikesHandTheirAmountsAndPushOnlyWhatTheyHit)
{
    struct
    {
        const char* what;
        ActionScriptBase* used;
        bool dodged, critical;
        int32_t healthAfter;
        const char* cellAfter;
    } const cases[] = {
        {"a critical push of 10/11 puts 20 in", Use<PushingStrikeAction>(), false, true, 30, "7,4"},
        {"a dodged push deals nothing and pushes nobody", Use<PushingStrikeAction>(), true, false, 50, "6,4"},
        {"a launch throws its cells", Use<LaunchingStrikeAction>(), false, false, 40, "8,4"},
        {"a dodged launch", Use<LaunchingStrikeAction>(), true, false, 50, "6,4"},
        {"the quick strike does not push", Use<QuickStrikeAction>(), false, false, 40, "6,4"},
        {"the fixed strike pays the lowest value on a critical", Use<FixedStrikeAction>(), false, true, 40, "6,4"},
        {"and on a dodge", Use<FixedStrikeAction>(), true, false, 40, "6,4"},
        {"the far knock-back throws four cells, to the edge", Use<FarKnockbackStrikeAction>(), false, false, 40, "8,4"},
        {"the push-first shove", Use<PushFirstStrikeAction>(), false, false, 40, "8,4"},
        {"a dodged shove", Use<PushFirstStrikeAction>(), true, false, 50, "6,4"},
        {"the lunge scales its roll by 1.5", Use<SteppingLungeStrikeAction>(), false, false, 35, "6,4"},
        {"the lunging shove", Use<LungeShoveAction>(), false, false, 40, "8,4"},
    };
    actor->attackValue = 10;
    actor->attackValueB = 11;
    for (const auto& c : cases)
    {
        GridUnit* foe = UnitAt(6, 4);
        if (foe == nullptr)
            foe = board->cells->Get(Vector2(7, 4))->GetOccupantUnit();
        if (foe == nullptr)
            foe = board->cells->Get(Vector2(8, 4))->GetOccupantUnit();
        ASSERT_NE(nullptr, foe) << c.what;
        foe->SetCellOccupant(nullptr);
        foe->SetCellKind(GridCell::kFree);
        foe->PlaceOnCell(6, 4);
        foe->GetInfo()->health = 50;
        c.used->targetCell = Vector2(6, 4);
        c.used->targetInfo = foe->GetInfo();
        c.used->dodged = c.dodged;
        c.used->critical = c.critical;
        ended = false;
        c.used->StartCoroutine(Wait(c.used->MakeActionRoutine(c.used->CurrentStrike())).Get());
        ASSERT_TRUE(world.StepUntil([&] { return ended; }, 600)) << c.what;
        world.Step(5);
        EXPECT_EQ(c.healthAfter, foe->GetInfo()->health) << c.what;
        EXPECT_EQ(c.cellAfter, Key(Vector2(foe->cellX, foe->cellY))) << c.what;
        EXPECT_NEAR(4, actor->body->GetPosition().x, 1e-3f) << c.what << ": the acting unit back on its cell";
        world.Step(100);
    }
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(ActionBase, AStaggeringBlowLeavesItsEffectOnlyOnAHitAfterThePush)
{
    actor->attackValue = 10;
    actor->attackValueB = 11;
    for (const bool dodged : {false, true})
    {
        const std::string what = dodged ? "dodged" : "a hit";
        StaggerStrikeAction* used = Use<StaggerStrikeAction>();
        GridUnit* foe = UnitAt(6, 4);
        ASSERT_NE(nullptr, foe) << what;
        foe->GetInfo()->health = 50;
        used->targetInfo = foe->GetInfo();
        used->dodged = dodged;
        ended = false;
        used->StartCoroutine(Wait(used->MakeActionRoutine(used->CurrentStrike())).Get());
        bool effectBeforePush = false;
        ASSERT_TRUE(world.StepUntil(
            [&]
            {
                if (foe->cellX == 6 && foe->GetComponent<StaggerEffect>() != nullptr)
                    effectBeforePush = true;
                return ended;
            },
            600))
            << what;
        EXPECT_FALSE(effectBeforePush) << what;
        StaggerEffect* effect = foe->GetComponent<StaggerEffect>();
        EXPECT_EQ(dodged ? 50 : 40, foe->GetInfo()->health) << what;
        EXPECT_EQ(dodged ? 6 : 7, static_cast<int32_t>(foe->cellX)) << what;
        if (dodged)
        {
            EXPECT_EQ(nullptr, effect) << what;
            continue;
        }
        ASSERT_NE(nullptr, effect) << what;
        EXPECT_TRUE(effect->isHarmful);
        EXPECT_EQ(1, effect->turnsLeft);
        // Back on its cell for the dodged case.
        foe->SetCellOccupant(nullptr);
        foe->SetCellKind(GridCell::kFree);
        foe->PlaceOnCell(6, 4);
        TessalyEngine::Object::Destroy(effect);
        world.Step(100);
    }
}
TEST_F(ActionBase, ALungeStopsHalfWayToTheTargetAndTheReturnLandsOnTheCell)
{
    ended = false;
    action->StartCoroutine(Wait(action->MakeOwnerLungeRoutine()).Get());
    ASSERT_TRUE(world.StepUntil([&] { return ended; }, 300));
    EXPECT_NEAR(5, actor->body->GetPosition().x, 1e-3f);
    EXPECT_NEAR(4 - GridCell::kStandDrop, actor->body->GetPosition().y, 1e-3f);
    ended = false;
    action->StartCoroutine(Wait(action->MakeReturnRoutine()).Get());
    ASSERT_TRUE(world.StepUntil([&] { return ended; }, 300));
    EXPECT_NEAR(4, actor->body->GetPosition().x, 1e-3f);
    EXPECT_EQ("4,4", Key(TessalyEngine::Vector2(actor->cellX, actor->cellY))) << "the cell never changed";
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(ActionBase, ARangedDisplayRollsItsOwnHitAndAChainWearsTheEvasionDown)
{
    struct
    {
        const char* what;
        int32_t displayOnly, chain;
        float evasion, critical;
        int32_t healthAfter;
        const char* cellAfter;
        int32_t chargeAfter;
    } const cases[] = {
        {"a first strike pushes one cell", 0, 0, 0, 0, 40, "7,4", 0},
        {"a critical doubles and pushes two", 0, 0, 0, 1, 30, "8,4", 0},
        {"a chained strike never criticals or pushes", 0, 1, 0, 1, 40, "6,4", 0},
        {"three steps leave 2 × 0.8³ > 1: dodged, the base cost given back", 0, 3, 2, 0, 50, "6,4", 3},
        {"from the fourth nothing is dodged", 0, 4, 2, 0, 40, "6,4", 0},
        {"a display only hands nothing over", 1, 0, 0, 0, 50, "6,4", 0},
    };
    action->canBeDodged = true;
    action->chargeCost = 3;
    pravix::Ref<GridUnit> foe = UnitAt(6, 4);
    for (const auto& c : cases)
    {
        foe->PlaceOnCell(6, 4);
        foe->GetTransform()->SetPosition(board->cells->Get(TessalyEngine::Vector2(6, 4))->GetStandPoint());
        foe->GetInfo()->health = 50;
        foe->GetInfo()->evasion = c.evasion;
        actor->rateA = c.critical;
        action->charge = 0;
        action->dodged = action->countered = false;
        action->targetCell = TessalyEngine::Vector2(6, 4);
        ended = false;
        action->StartCoroutine(
            Wait(action->MakeRangedAttackDisplayRoutine(actor, 10, c.displayOnly, c.chain, nullptr, 6, 4)).Get());
        ASSERT_TRUE(world.StepUntil([&] { return ended; }, 600)) << c.what;
        EXPECT_EQ(c.healthAfter, foe->GetInfo()->health) << c.what;
        EXPECT_EQ(c.cellAfter, Key(TessalyEngine::Vector2(foe->cellX, foe->cellY))) << c.what;
        EXPECT_EQ(c.chargeAfter, action->charge) << c.what;
        world.Step(100);
    }
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(ActionBase, AMeleeDisplayPushesAnUnansweredHitAndOtherwiseTheTargetCounters)
{
    struct
    {
        const char* what;
        float evasion, counter;
        int32_t healthAfter;
        const char* cellAfter;
        bool answered;
        int32_t chargeAfter;
    } const cases[] = {
        {"a hit not countered pushes one cell", 0, 0, 40, "7,4", false, 0},
        {"a countered hit stays and is answered", 0, 2, 40, "6,4", true, 0},
        {"a dodged countered swing gives the cost back and is answered", 2, 2, 50, "6,4", true, 3},
        {"a dodged swing not countered", 2, 0, 50, "6,4", false, 3},
    };
    pravix::Ref<GridUnit> foe = UnitAt(6, 4);
    foe->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    auto* answer = foe->GetGameObject()->AddComponent<ProbeScriptAction>();
    answer->owner = foe;
    answer->range = 2;
    foe->actions->Add(answer);
    foe->counterAction = 0;
    action->canBeDodged = action->canBeCountered = true;
    action->chargeCost = 3;
    for (const auto& c : cases)
    {
        foe->PlaceOnCell(6, 4);
        foe->GetTransform()->SetPosition(board->cells->Get(TessalyEngine::Vector2(6, 4))->GetStandPoint());
        foe->GetInfo()->health = 50;
        foe->GetInfo()->evasion = c.evasion;
        foe->rateB = c.counter;
        answer->startedFrame = -1;
        action->charge = 0;
        action->dodged = action->countered = false;
        action->targetCell = TessalyEngine::Vector2(6, 4);
        ended = false;
        action->StartCoroutine(Wait(action->MakeMeleeAttackDisplayRoutine(actor, 10, 0, 0, nullptr, 6, 4)).Get());
        ASSERT_TRUE(world.StepUntil([&] { return ended; }, 900)) << c.what;
        EXPECT_EQ(c.healthAfter, foe->GetInfo()->health) << c.what;
        EXPECT_EQ(c.cellAfter, Key(TessalyEngine::Vector2(foe->cellX, foe->cellY))) << c.what;
        EXPECT_EQ(c.answered, answer->startedFrame >= 0) << c.what;
        EXPECT_EQ(c.chargeAfter, action->charge) << c.what;
        world.Step(100);
    }
}
} // namespace
} // namespace Game
