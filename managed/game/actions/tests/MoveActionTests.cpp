#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "managed/game/actions/BlinkToFarthestCellAction.h"
#include "managed/game/actions/DashToCellAction.h"
#include "managed/game/actions/DashToFarthestCellAction.h"
#include "managed/game/actions/DragTargetAction.h"
#include "managed/game/actions/GatherFormationAction.h"
#include "managed/game/actions/ThreatBlinkAction.h"
#include "managed/game/actions/ThreatDashAction.h"
#include "managed/game/actions/ThreatTeleportAction.h"
#include "managed/game/actions/tests/SupportActionFixture.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

class MoveActions : public SupportActions
{
protected:
    // The mover stands on `to` and its model at the cell's stand point; the cell it left is open and empty.
    void ExpectMoved(GridUnit* mover, Vector2 from, Vector2 to)
    {
        EXPECT_EQ(to.x, mover->cellX);
        EXPECT_EQ(to.y, mover->cellY);
        EXPECT_EQ(mover, UnitAt(to.x, to.y));
        EXPECT_EQ(GridCell::kOccupied, board->cells->Get(to)->kind);
        const TessalyEngine::Vector3 stand = board->cells->Get(to)->GetStandPoint();
        const TessalyEngine::Vector3 at = mover->body->GetPosition();
        EXPECT_NEAR(stand.x, at.x, 1e-4f);
        EXPECT_NEAR(stand.y, at.y, 1e-4f);
        if (from.x == to.x && from.y == to.y)
            return;
        EXPECT_EQ(nullptr, UnitAt(from.x, from.y));
        EXPECT_EQ(GridCell::kFree, board->cells->Get(from)->kind);
    }

    // The actor's cell, not its model, moves along its row to x.
    void ShiftActorCell(float x)
    {
        actor->SetCellOccupant(nullptr);
        actor->SetCellKind(GridCell::kFree);
        actor->cellX = x;
        actor->SetCellKind(GridCell::kOccupied);
        actor->SetCellOccupant(actor);
    }

    // The board as the cells say: '.' free, '#' blocked, '*' fallen, the occupant's initial where one stands;
    // '?' for a cell whose kind and occupant disagree.
    std::vector<std::string> Dump()
    {
        std::vector<std::string> rows(9, std::string(9, ' '));
        for (int32_t y = 0; y < 9; y++)
            for (int32_t x = 0; x < 9; x++)
            {
                GridCell* cell = board->cells->Get(Vector2(static_cast<float>(x), static_cast<float>(y)));
                GridUnit* unit = cell->GetOccupantUnit();
                char shown = cell->kind == GridCell::kBlocked ? '#' : cell->kind == GridCell::kFallen ? '*' : '.';
                if (cell->kind == GridCell::kOccupied)
                    shown = unit != nullptr ? static_cast<char>(unit->GetGameObject()->GetName()->ToUTF8()[0]) : '?';
                else if (unit != nullptr && cell->kind != GridCell::kFallen)
                    shown = '?';
                rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = shown;
            }
        return rows;
    }
    // The starting board with the acting unit moved from (4, 4) to `to`.
    static std::vector<std::string> Moved(Vector2 to)
    {
        std::vector<std::string> rows(kBoard, kBoard + 9);
        rows[4][4] = '.';
        rows[static_cast<size_t>(to.y)][static_cast<size_t>(to.x)] = 'O';
        return rows;
    }

    // The acting unit as a computer unit whose party is the listed units, each with a threat entry.
    UnitAI* Computer(std::vector<GridUnit*> party)
    {
        actor->GetInfo()->group = 1;
        UnitAI* ai = actor->GetGameObject()->AddComponent<UnitAI>();
        hub->units->Clear();
        for (GridUnit* unit : party)
            hub->units->Add(unit);
        hub->partySize = static_cast<int32_t>(party.size());
        world.Step();
        for (GridUnit* unit : party)
            if (ai->FindThreatEntry(unit) == nullptr)
                ai->AddThreatEntry(unit);
        return ai;
    }

    // Every open cell blocked: the board has no free cell left.
    void FillBoard()
    {
        for (int32_t y = 0; y < 9; y++)
            for (int32_t x = 0; x < 9; x++)
            {
                GridCell* cell = board->cells->Get(Vector2(static_cast<float>(x), static_cast<float>(y)));
                if (cell->kind == GridCell::kFree)
                    cell->SetKind(GridCell::kBlocked);
            }
    }

    void Mark(std::vector<Vector2> cells)
    {
        actor->targetCells->Clear();
        for (const Vector2& cell : cells)
            actor->targetCells->Add(cell);
    }
};

// The farthest target cell by diagonal distance, the first of equals; with none the owner blinks on the spot.
TEST_F(MoveActions, BlinkToFarthestCellTakesTheFirstOfTheFarthest)
{
    Mark({Vector2(5, 5), Vector2(7, 7), Vector2(1, 7), Vector2(2, 4)});
    auto* blink = Use<BlinkToFarthestCellAction>();
    RunScript(blink);
    ExpectMoved(actor, Vector2(4, 4), Vector2(7, 7));
    EXPECT_EQ(7, blink->targetCell.x);
    EXPECT_TRUE(actor->moved);

    actor->moved = false;
    Mark({});
    RunScript(blink);
    ExpectMoved(actor, Vector2(7, 7), Vector2(7, 7));
    EXPECT_TRUE(actor->moved);
}
TEST_F(MoveActions, DashToFarthestCellTakesTheFirstOfEqualsOrItsOwnCell)
{
    Mark({});
    auto* dash = Use<DashToFarthestCellAction>();
    RunScript(dash);
    EXPECT_EQ(Moved(Vector2(4, 4)), Dump());
    EXPECT_TRUE(actor->moved);

    Mark({Vector2(5, 4), Vector2(1, 1), Vector2(7, 7), Vector2(1, 5)});
    RunScript(dash);
    EXPECT_EQ(Moved(Vector2(1, 1)), Dump());
    ExpectMoved(actor, Vector2(4, 4), Vector2(1, 1));
}

// Aimed at a held cell the dash lands on the free cell nearest it and records it; on a full board the unit
// stays, and the occupied (0, 0) is never taken for want of a cell.
TEST_F(MoveActions, DashToCellLandsOnTheNearestFreeCell)
{
    auto* dash = UseOn<DashToCellAction>(6, 4);
    RunScript(dash);
    const Vector2 landed = dash->targetCell;
    EXPECT_EQ(1, GridBoard::DiagonalDistance(landed, Vector2(6, 4)));
    EXPECT_EQ(Moved(landed), Dump());
    ExpectMoved(actor, Vector2(4, 4), landed);

    FillBoard();
    const std::vector<std::string> full = Dump();
    dash->targetCell = Vector2(6, 4);
    RunScript(dash);
    EXPECT_EQ(full, Dump());
    EXPECT_EQ(landed.x, actor->cellX);
    EXPECT_EQ(landed.y, actor->cellY);
}

TEST_F(MoveActions, ThreatDashGoesBesideTheFearedUnitAndTakesTheExtraThreatBack)
{
    GridUnit* ally = UnitAt(3, 3);
    UnitAI* ai = Computer({ally});
    const float weight = ai->FindThreatEntry(ally)->weight;
    auto* dash = Use<ThreatDashAction>();
    RunScript(dash);
    const Vector2 landed(actor->cellX, actor->cellY);
    EXPECT_EQ(1, GridBoard::DiagonalDistance(landed, Vector2(3, 3)));
    EXPECT_EQ(Moved(landed), Dump());
    EXPECT_TRUE(actor->moved);
    EXPECT_FLOAT_EQ(weight, ai->FindThreatEntry(ally)->weight);

    // Hidden, the only party unit scores nothing: the dash ends after the pick, keeping its +1.
    ally->GetInfo()->detectable = false;
    actor->moved = false;
    const std::vector<std::string> before = Dump();
    RunScript(dash);
    EXPECT_EQ(before, Dump());
    EXPECT_FALSE(actor->moved);
    EXPECT_FLOAT_EQ(weight + 1, ai->FindThreatEntry(ally)->weight);
}

// A pick that is the owner itself raises and lowers the owner's own entry.
TEST_F(MoveActions, ThreatMovesRaiseAndLowerAPickedOwnersOwnThreat)
{
    GridUnit* ally = UnitAt(3, 3);
    UnitAI* ai = Computer({actor});
    ai->AddThreatEntry(ally);
    const float own = ai->FindThreatEntry(actor)->weight;
    RunScript(Use<ThreatDashAction>());
    EXPECT_FLOAT_EQ(own, ai->FindThreatEntry(actor)->weight);
    RunScript(Use<ThreatBlinkAction>());
    EXPECT_FLOAT_EQ(own, ai->FindThreatEntry(actor)->weight);
}

// The blink reappears on the reachable cell nearest the feared unit's, measured from where it stood.
TEST_F(MoveActions, ThreatBlinkReappearsOnTheReachableCellNearestTheThreat)
{
    GridUnit* ally = UnitAt(3, 3);
    ShiftActorCell(7);
    UnitAI* ai = Computer({ally});
    const float weight = ai->FindThreatEntry(ally)->weight;
    RunScript(Use<ThreatBlinkAction>());
    EXPECT_EQ(Moved(Vector2(4, 4)), Dump());
    ExpectMoved(actor, Vector2(7, 4), Vector2(4, 4));
    EXPECT_TRUE(actor->moved);
    EXPECT_FLOAT_EQ(weight, ai->FindThreatEntry(ally)->weight);
}

// Faded out before it leaves its cell, the blinking unit stays invisible until the camera's pan has ended.
TEST_F(MoveActions, ThreatBlinkIsInvisibleFromTheFadeOutUntilThePanEnds)
{
    GridUnit* ally = UnitAt(3, 3);
    ShiftActorCell(7);
    KiteSprite* shown = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Sprite"))->AddComponent<KiteSprite>();
    shown->GetTransform()->SetParent(actor->GetTransform(), false);
    actor->view->sprite = shown;
    Computer({ally});
    auto* blink = Use<ThreatBlinkAction>();
    ended = false;
    blink->StartCoroutine(Wait(blink->MakeActionRoutine(blink->CurrentStrike())).Get());
    ASSERT_TRUE(world.StepUntil([&] { return actor->cellX != 7; }, 2000));
    EXPECT_LT(shown->GetAlpha(), 0.01f) << "invisible as it takes the new cell";
    const int32_t moved = world.FramesRun();
    ASSERT_TRUE(world.StepUntil([&] { return shown->GetAlpha() > 0.01f; }, 2000));
    const float hidden = static_cast<float>(world.FramesRun() - moved) * GameTestWorld::kFrameSeconds;
    EXPECT_GE(hidden, CameraController::kPanSeconds - GameTestWorld::kFrameSeconds) << "until the pan ends";
    EXPECT_LE(hidden, CameraController::kPanSeconds + 4 * GameTestWorld::kFrameSeconds) << "then fades in";
    ASSERT_TRUE(world.StepUntil([&] { return ended; }, 2000));
}

TEST_F(MoveActions, DragTargetPullsTheTargetBesideTheOwnerAndSetsTheVoidFlag)
{
    hub->eventFlag = false;
    GridUnit* foe = UnitAt(6, 4);
    RunScript(UseOn<DragTargetAction>(6, 4));
    std::vector<std::string> expected(kBoard, kBoard + 9);
    expected[4][6] = '.';
    expected[4][5] = 'H';
    EXPECT_EQ(expected, Dump());
    EXPECT_EQ(5, foe->cellX);
    EXPECT_TRUE(hub->eventFlag);
}
// Next to the feared unit already, the teleport's chosen cell is its own: it vanishes and reappears in place.
TEST_F(MoveActions, ThreatTeleportMayChooseItsOwnCell)
{
    GridUnit* ally = UnitAt(3, 3);
    UnitAI* ai = Computer({ally});
    const float weight = ai->FindThreatEntry(ally)->weight;
    const std::vector<std::string> before = Dump();
    RunScript(Use<ThreatTeleportAction>());
    EXPECT_EQ(before, Dump());
    ExpectMoved(actor, Vector2(4, 4), Vector2(4, 4));
    EXPECT_TRUE(actor->moved);
    EXPECT_FLOAT_EQ(weight, ai->FindThreatEntry(ally)->weight);

    actor->moved = false;
    ally->GetInfo()->detectable = false;
    RunScript(Use<ThreatTeleportAction>());
    EXPECT_FALSE(actor->moved);
    EXPECT_FLOAT_EQ(weight + 1, ai->FindThreatEntry(ally)->weight) << "no threat: the pick keeps its +1";
}

// The party walks onto the free target cells; every target cell is marked, one depth above its occupant or at
// 0 when empty; the charge is spent, the cooldown left and the target cells cleared.
TEST_F(MoveActions, GatherFormationWalksThePartyOntoTheTargetCellsAndMarksThem)
{
    GridUnit* ally = UnitAt(3, 3);
    hub->units->Clear();
    hub->units->Add(actor);
    hub->units->Add(ally);
    hub->partySize = 2;
    Mark({Vector2(6, 4), Vector2(5, 5), Vector2(4, 5)});
    auto* gather = Use<GatherFormationAction>();
    gather->charge = 3;
    gather->cooldown = 2;
    ended = false;
    gather->StartCoroutine(
        Wait(gather->MakePerformRoutine(pravix::NewObject<StrikeRecord>(TessalyEngine::Vector2(6, 4)))).Get());
    ASSERT_TRUE(world.StepUntil([&] { return ended; }, 2000));

    std::vector<std::string> expected(kBoard, kBoard + 9);
    expected[3][3] = '.';
    expected[5][5] = 'A';
    EXPECT_EQ(expected, Dump());
    EXPECT_EQ(0, gather->charge);
    EXPECT_EQ(2, gather->cooldown);
    EXPECT_EQ(0, actor->targetCells->Count());

    struct Marker
    {
        Vector2 cell;
        int32_t depth;
    };
    const std::vector<Marker> markers = {{Vector2(6, 4), ActionResolver::GetUnitDepth(UnitAt(6, 4)) + 1},
                                         {Vector2(5, 5), ActionResolver::GetUnitDepth(ally) + 1},
                                         {Vector2(4, 5), 0}};
    for (const Marker& marker : markers)
    {
        bool found = false;
        for (int32_t i = 0; i < holder->GetTransform()->GetChildCount(); i++)
        {
            KiteSprite* sprite = holder->GetTransform()->GetChild(i)->GetComponent<KiteSprite>();
            if (sprite == nullptr || sprite->GetSpriteName() == nullptr ||
                !sprite->GetSpriteName()->Equals(pravix::Str("fx_hurt_00")))
                continue;
            const TessalyEngine::Vector3 at = sprite->GetTransform()->GetPosition();
            // Sprites sit on whole pixels: the marker's lift of 0.02 may round away.
            if (std::abs(at.x - marker.cell.x) < 1e-4f && std::abs(at.y - marker.cell.y - 0.02f) < 0.03f)
            {
                found = true;
                EXPECT_EQ(marker.depth, sprite->GetDepth()) << marker.cell.x << "," << marker.cell.y;
            }
        }
        EXPECT_TRUE(found) << marker.cell.x << "," << marker.cell.y;
    }
}
} // namespace
} // namespace Game
