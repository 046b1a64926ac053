#include <gtest/gtest.h>

#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/tests/BattleFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

class StandPoint : public ::testing::Test, public BattleFixture
{
protected:
    // The unit's only action, selected.
    ActionScriptBase* Arm(GridUnit* unit, float range, int32_t targetMode = 0)
    {
        ActionScriptBase* action =
            pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Action"))->AddComponent<ActionScriptBase>();
        action->range = range;
        action->targetMode = targetMode;
        unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        unit->actions->Add(action);
        unit->selectedAction = 0;
        return action;
    }

    static bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

TEST_F(StandPoint, InRangeOrAStripStaysOnItsCell)
{
    Draw({"a.....A"});
    GridUnit* unit = Unit(0);
    Arm(unit, 1);
    EXPECT_TRUE(Same(unit->ChooseStandPoint(1, 0), Vector2(0, 0)));
    Arm(unit, 1, GridUnit::kStripTargetMode);
    EXPECT_TRUE(Same(unit->ChooseStandPoint(6, 0), Vector2(0, 0)));
}

TEST_F(StandPoint, AMeleeUnitStepsBesideItsTarget)
{
    pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
    Draw({
        ".....",
        "a...A",
        ".....",
    });
    GridUnit* unit = Unit(0);
    Arm(unit, 1);
    unit->moveRange = 4;
    unit->ShowMoveCells();
    EXPECT_TRUE(Same(unit->ChooseStandPoint(4, 1), Vector2(3, 1)));
}

TEST_F(StandPoint, ARangedUnitOfTheOtherSideKeepsAway)
{
    Draw({"a......A"});
    GridUnit* unit = Unit(1);
    Arm(unit, 3);
    for (float x : {1.0f, 4.0f, 3.0f, 2.0f, 6.0f})
        unit->moveCells->Add(Vector2(x, 0));
    // 3 and 2 away from the target at 0: the first of the farthest within range.
    EXPECT_TRUE(Same(unit->ChooseStandPoint(0, 0), Vector2(3, 0)));
    unit->moveCells->Clear();
    unit->moveCells->Add(Vector2(5, 0));
    EXPECT_TRUE(Same(unit->ChooseStandPoint(0, 0), Vector2(7, 0))) << "nothing in range: its own cell";
    // A range of 1.5 or less walks up like a melee unit.
    Arm(unit, 1.5f);
    unit->moveCells->Clear();
    unit->ShowMoveCells();
    EXPECT_TRUE(Same(unit->ChooseStandPoint(0, 0), Vector2(1, 0)));
}

TEST_F(StandPoint, MemberlessCooldownsTickByOne)
{
    Draw({"ab"});
    for (int32_t memberId : {GridUnit::kMemberlessId, 0})
    {
        GridUnit* unit = Unit(memberId == 0 ? 1 : 0);
        unit->memberId = memberId;
        ActionScriptBase* first = Arm(unit, 1);
        auto* second =
            pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Second"))->AddComponent<ActionScriptBase>();
        unit->actions->Add(second);
        first->cooldown = 2;
        second->cooldown = 0;
        unit->AdvanceActionCounters(5);
        if (memberId == GridUnit::kMemberlessId)
        {
            EXPECT_EQ(first->cooldown, 1);
            EXPECT_EQ(second->cooldown, 0);
            EXPECT_EQ(first->charge, 0);
        }
        else
        {
            EXPECT_EQ(first->charge, 5);
            EXPECT_EQ(second->charge, 5);
            EXPECT_EQ(first->cooldown, 2);
        }
    }
}
} // namespace
} // namespace Game
