#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "managed/game/world/tests/BoardFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

class NearestCells : public testing::Test, public BoardFixture
{
protected:
    static std::string Text(std::optional<Vector2> point)
    {
        if (!point)
            return "none";
        return std::to_string(static_cast<int>(point->x)) + "," + std::to_string(static_cast<int>(point->y));
    }
};

TEST_F(NearestCells, AFreeStartIsItsOwnNearestCellAndAnyCellIsWhileAllCellsAreFree)
{
    Draw({"..", "#."});
    EXPECT_EQ("1,0", Text(board->NearestFreeCell(Vector2(1, 0))));
    EXPECT_EQ("1,0", Text(board->NearestReachableCell(nullptr, Vector2(1, 0), Vector2(0, 1))));
    board->allCellsFree = true;
    EXPECT_EQ("0,0", Text(board->NearestFreeCell(Vector2(0, 0))));
    EXPECT_EQ("0,0", Text(board->NearestReachableCell(mover, Vector2(0, 0), Vector2(0, 1))));
}

TEST_F(NearestCells, TheRingsSkipTheCellsStraightAboveAndBelowUntilTheSecondRing)
{
    // Free cells only right above and below the centre (2, 2): ring 1 scans columns 1 and 3, ring 2 finds
    // column 2's lower one first.
    Draw({"#####", "##.##", "#####", "##.##", "#####"});
    EXPECT_EQ("2,1", Text(board->NearestFreeCell(Vector2(2, 2))));
}

TEST_F(NearestCells, ABoardWithoutAFreeCellAnswersNone)
{
    Draw({"###", "#B#", "###"});
    EXPECT_EQ("none", Text(board->NearestFreeCell(Vector2(1, 1))));
    EXPECT_EQ("none", Text(board->NearestFreeCell(Vector2(-20, 7))));
    EXPECT_EQ("none", Text(board->NearestReachableCell(nullptr, Vector2(1, 1), Vector2(5, 5))));
}

TEST_F(NearestCells, AFarFreeCellIsFoundFreeButNotReachableBeyondFiveRings)
{
    Draw({"############."});
    EXPECT_EQ("12,0", Text(board->NearestFreeCell(Vector2(0, 0))));
    EXPECT_EQ("none", Text(board->NearestReachableCell(nullptr, Vector2(0, 0), Vector2(12, 0))));
}

TEST_F(NearestCells, TheReachableCellIsTheCandidateNearestTheGoalFirstInScanOrder)
{
    Draw({".......", ".......", ".......", "...#...", ".......", ".......", "......."});
    const Vector2 centre(3, 3);
    EXPECT_EQ("4,3", Text(board->NearestReachableCell(nullptr, centre, Vector2(6, 3))));
    // (2, 4) and (4, 4) are both three from the goal; columns are scanned from the left.
    Cell(3, 4)->kind = GridCell::kBlocked;
    EXPECT_EQ("2,4", Text(board->NearestReachableCell(nullptr, centre, Vector2(3, 6))));
}

TEST_F(NearestCells, WithAUnitOnlyItsMoveCellsCountFreeOrBeingTheGoal)
{
    Draw({".......", ".......", ".......", "...#...", ".......", ".......", "......."});
    const Vector2 centre(3, 3);
    mover->moveCells->Add(Vector2(2, 3));
    mover->moveCells->Add(Vector2(3, 4));
    EXPECT_EQ("2,3", Text(board->NearestReachableCell(mover, centre, Vector2(6, 3))));
    // A held move cell counts only as the goal itself.
    Cell(4, 4)->kind = GridCell::kOccupied;
    mover->moveCells->Add(Vector2(4, 4));
    EXPECT_EQ("3,4", Text(board->NearestReachableCell(mover, centre, Vector2(5, 5))));
    EXPECT_EQ("4,4", Text(board->NearestReachableCell(mover, centre, Vector2(4, 4))));
    // A destroyed unit is no unit.
    TessalyEngine::Object::DestroyImmediate(mover->GetGameObject());
    EXPECT_EQ("4,3", Text(board->NearestReachableCell(mover, centre, Vector2(6, 3))));
}
} // namespace
} // namespace Game
