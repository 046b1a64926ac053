#include <gtest/gtest.h>

#include <vector>

#include "managed/game/actions/CleansingRelocationActions.h"
#include "managed/game/actions/tests/SupportActionFixture.h"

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
} // namespace
} // namespace Game
