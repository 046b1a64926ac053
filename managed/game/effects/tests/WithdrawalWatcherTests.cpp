#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "managed/engine/YieldInstructions.h"
#include "managed/game/effects/EffectReactions.h"
#include "managed/game/effects/WithdrawalWatcher.h"
#include "managed/game/effects/tests/EffectBattle.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/EffectHelper.h"
#include "managed/game/state/GameContentLists.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;

// A reaction of the unit that holds its raise far longer than any test runs.
pravix::Routine LongReaction(GridUnit* raised)
{
    HeldReaction held(raised);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(100.0f);
}

// Watched units on a row; the marked units of the content lists are the given ones, or as many stand-ins.
class Withdrawal : public EffectBattle
{
protected:
    Withdrawal()
    {
        marked = GameContentLists::Instance()->markedUnits;
        marked->Clear();
        hub->spareUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
        active = Unit("Active", 0, 0, 0);
        // A party unit has its actions; the finish routine shows the selected one's targets.
        ActionScriptBase* rest = active->GetGameObject()->AddComponent<ActionScriptBase>();
        rest->owner = active;
        active->actions->Add(rest);
        hub->activeIndex = 0;
    }
    ~Withdrawal() override { marked->Clear(); }

    GridUnit* Watched(const char* name, int32_t x)
    {
        GridUnit* unit = Unit(name, 1, x, 3);
        unit->GetGameObject()->AddComponent<WithdrawalWatcher>();
        world.Step();
        return unit;
    }
    void StandIns(int32_t count)
    {
        for (int32_t i = 0; i < count; i++)
            marked->Add(Unit("Marked", 1, 10, i));
    }
    // Fells the unit and steps until its watcher has acted: its unit gone or the watcher removed. Notes whether
    // its exit was shown on the way (the visual goes as soon as its frames run out).
    void Fell(GridUnit* unit)
    {
        Info(unit)->health = 0;
        pravix::Ref<WithdrawalWatcher> watcher = unit->GetComponent<WithdrawalWatcher>();
        pravix::Ref<TessalyEngine::GameObject> object = unit->GetGameObject();
        const int32_t x = static_cast<int32_t>(unit->cellX);
        exitShown = false;
        ASSERT_TRUE(world.StepUntil(
            [&]
            {
                exitShown = exitShown || ExitShownAt(x);
                return !Object::IsAlive(object) || !Object::IsAlive(watcher);
            },
            200));
    }
    bool Gone(const char* name, int32_t x)
    {
        GridCell* cell = Cell(x, 3);
        bool listed = false;
        for (int32_t i = 0; i < hub->units->Count(); i++)
            listed = listed || (*hub->units)[i]->GetName()->ToUTF8() == name;
        return cell->kind == GridCell::kFree && cell->occupant.Get() == nullptr && !listed;
    }
    // Whether a board visual marked by the effect helper stands on the cell at (x, 3).
    bool ExitShownAt(int32_t x)
    {
        const TessalyEngine::Vector3 cell = Cell(x, 3)->GetTransform()->GetPosition();
        pravix::Array<pravix::Ref<EffectHelper>>* shown = Object::FindAllOfType<EffectHelper>();
        for (int32_t i = 0; i < shown->Length(); i++)
        {
            const TessalyEngine::Vector3 at = (*shown)[i]->GetTransform()->GetPosition();
            // The sprite snaps to whole pixels, a world unit each on this board.
            if (at.x == cell.x && std::fabs(at.y - cell.y) < 0.5f)
                return true;
        }
        return false;
    }

    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> marked;
    pravix::Ref<GridUnit> active;
    bool exitShown = false;
};

TEST_F(Withdrawal, AStandingUnitIsPolledAndStays)
{
    StandIns(3);
    GridUnit* unit = Watched("W", 2);
    Info(unit)->health = 1;
    auto* watcher = unit->GetComponent<WithdrawalWatcher>();
    EXPECT_GE(watcher->delay, 0.91f);
    EXPECT_LE(watcher->delay, 0.99f);
    world.Step(300);
    EXPECT_TRUE(Object::IsAlive(watcher));
    EXPECT_TRUE(unit->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(GridCell::kOccupied, Cell(2, 3)->kind);
    EXPECT_EQ(0, hub->spareUnits->Count());
}

// Three marked stand-ins: two withdrawals (0 and 1 below 2), then a watcher that only removes itself.
TEST_F(Withdrawal, TwoWithdrawBeforeTheMarkedLessOne)
{
    StandIns(3);
    GridUnit* first = Watched("A", 2);
    GridUnit* second = Watched("B", 4);
    GridUnit* third = Watched("C", 6);
    const int32_t start = world.FramesRun();
    Fell(first);
    // The poll, no exit line to wait for, the exit's 0.2 s: well within two polls.
    EXPECT_LT(world.FramesRun() - start, 90);
    EXPECT_TRUE(exitShown);
    Fell(second);
    EXPECT_TRUE(exitShown);
    Fell(third);
    EXPECT_FALSE(exitShown);
    EXPECT_TRUE(Gone("A", 2));
    EXPECT_TRUE(Gone("B", 4));
    EXPECT_EQ(2, hub->spareUnits->Count());
    EXPECT_EQ(nullptr, third->GetComponent<WithdrawalWatcher>());
    EXPECT_TRUE(third->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(GridCell::kOccupied, Cell(6, 3)->kind);
    EXPECT_EQ(3, marked->Count());
}

// The marked units watched themselves: the first leaves the marked list too, so the second only stays.
TEST_F(Withdrawal, AWithdrawnMarkedUnitLeavesTheMarkedList)
{
    GridUnit* first = Watched("A", 2);
    GridUnit* second = Watched("B", 4);
    GridUnit* third = Watched("C", 6);
    for (GridUnit* unit : {first, second, third})
        marked->Add(unit);
    Fell(first);
    EXPECT_TRUE(Gone("A", 2));
    EXPECT_EQ(2, marked->Count());
    Fell(second);
    EXPECT_EQ(nullptr, second->GetComponent<WithdrawalWatcher>());
    EXPECT_EQ(GridCell::kOccupied, Cell(4, 3)->kind);
    EXPECT_EQ(1, hub->spareUnits->Count());
}

// A unit that leaves from before the active one in the turn order leaves the turn where it was: the active
// unit takes the control back, and the unit after it is not handed a turn.
TEST_F(Withdrawal, ALeaverBeforeTheActiveUnitLeavesTheTurnWithIt)
{
    StandIns(3);
    GridUnit* leaver = Watched("A", 2);
    GridUnit* next = Watched("B", 4);
    hub->units->RemoveAt(hub->units->IndexOf(leaver));
    hub->units->Insert(0, leaver);
    hub->activeIndex = 1;
    active->commandable = false;
    Fell(leaver);
    world.Step(5);
    EXPECT_EQ(active.Get(), hub->GetActiveUnit());
    EXPECT_TRUE(active->commandable);
    EXPECT_FALSE(next->commandable);
}

// A reaction of the leaving unit still running gives its raise back as the unit goes, so whoever waits on
// the count goes on; the active unit's spent turn is closed.
TEST_F(Withdrawal, TheLeavingUnitsReactionsGiveTheirRaisesBack)
{
    StandIns(3);
    GridUnit* unit = Watched("A", 2);
    unit->pendingReactions += 1;
    unit->StartCoroutine(LongReaction(unit).Get());
    active->acted = true;
    active->moved = true;
    active->turnStarted = true;
    const int32_t counted = unit->pendingReactions;
    pravix::Ref<GridUnit> leaving = unit;
    Fell(unit);
    EXPECT_EQ(counted - 1, leaving->pendingReactions);
    EXPECT_TRUE(Gone("A", 2));
    world.Step(5);
    EXPECT_FALSE(active->turnStarted);
    EXPECT_TRUE(active->done);
}
} // namespace
} // namespace Game
