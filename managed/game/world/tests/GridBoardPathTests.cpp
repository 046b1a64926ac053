#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"
#include "managed/game/world/GridPathNode.h"
#include "managed/game/world/tests/BoardFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

class BoardPaths : public testing::Test, public BoardFixture
{
protected:
    // The path's cost, checking that every step is a neighbour the mover may enter and that it ends at the
    // goal; -1 for an empty path.
    float CheckedCost(GridBoard::NodeStack* path, Vector2 from, Vector2 to)
    {
        if (path->Count() == 0)
            return -1;
        float cost = 0;
        Vector2 at = from;
        for (int32_t i = path->Count() - 1; i >= 0; i--)
        {
            const Vector2 step = (*path)[i]->position;
            EXPECT_LE(std::fabs(step.x - at.x), 1) << Describe(step);
            EXPECT_LE(std::fabs(step.y - at.y), 1) << Describe(step);
            EXPECT_TRUE(board->cells->ContainsKey(step)) << Describe(step);
            EXPECT_NE(GridCell::kBlocked, Cell(step.x, step.y)->kind) << Describe(step);
            cost += GridBoard::DiagonalDistance(at, step);
            at = step;
        }
        EXPECT_TRUE(Vector2::Equal(to, at));
        return cost;
    }
    static std::string Describe(Vector2 point)
    {
        return "(" + std::to_string(static_cast<int>(point.x)) + ", " + std::to_string(static_cast<int>(point.y)) + ")";
    }
    std::string Steps(GridBoard::NodeStack* path)
    {
        std::string text;
        for (int32_t i = path->Count() - 1; i >= 0; i--)
            text += Describe((*path)[i]->position);
        return text;
    }
};

struct PathCase
{
    const char* what;
    std::vector<std::string> rows;
    float cost;
};

TEST_F(BoardPaths, EachBoardCostsWhatItsCheapestLegalRouteCosts)
{
    const PathCase cases[] = {
        {"a straight run of five", {"S....G"}, 5},
        {"a diagonal run of three", {"...G", "....", "....", "S..."}, 4.5f},
        {"a wall forces the detour", {".....", "..#..", "S.#.G", "..#..", "....."}, 6},
        {"a diagonal step between two blocked cells", {"#G", "S#"}, 1.5f},
        {"fallen units' cells are open", {"SoooG"}, 4},
        {"a blocked cell closes the corridor", {"S.#.G"}, -1},
        {"a unit of the mover's group lets it through", {"S.A.G"}, 4},
        {"a unit of the other group blocks", {"S.B.G"}, -1},
        {"a destroyed occupant blocks", {"S.x.G"}, -1},
        {"a walled-in goal", {".....", ".###.", "S#G#.", ".###.", "....."}, -1},
        {"a gap in the board", {"S. .G"}, -1},
    };
    for (const PathCase& c : cases)
    {
        Draw(c.rows);
        EXPECT_EQ(c.cost, CheckedCost(board->FindPath(mover, start, goal), start, goal)) << c.what;
    }
}

TEST_F(BoardPaths, AGoalThatIsNoCellOrTheStartItselfGivesAnEmptyPath)
{
    Draw({"S...", "...."});
    EXPECT_EQ(0, board->FindPath(mover, start, Vector2(9, 9))->Count());
    EXPECT_EQ(0, board->FindPath(mover, start, start)->Count());
    EXPECT_EQ(0, board->GetPathPoints(mover, start, start)->Count());
}

TEST_F(BoardPaths, AmongEqualTotalsTheNodeInsertedLastIsExpandedFirst)
{
    // From (0, 0) to (3, 1) every route costs 3.5; the diagonal neighbour is inserted after the straight one
    // and so goes first.
    Draw({"...G", "S..."});
    EXPECT_EQ("(1, 1)(2, 1)(3, 1)", Steps(board->FindPath(mover, start, goal)));
}

TEST_F(BoardPaths, InsertByCostKeepsTheListSortedWithTheNewestOfEqualTotalsFirst)
{
    auto* open = pravix::NewObject<GridBoard::NodeList>();
    auto node = [](float x, float total) { return pravix::NewObject<GridPathNode>(x, 0.0f, nullptr, total, 0.0f); };
    for (auto [x, total] : {std::pair{0.0f, 2.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 3.0f}, {4.0f, 1.0f}})
        GridBoard::InsertByCost(open, node(x, total));
    std::string order;
    for (int32_t i = 0; i < open->Count(); i++)
        order += std::to_string(static_cast<int>((*open)[i]->position.x));
    EXPECT_EQ("41203", order);
}

TEST_F(BoardPaths, PathPointsHaveTheFirstStepOnTopAndTheGoalAtTheBottom)
{
    Draw({"S...G"});
    GridBoard::PointStack* points = board->GetPathPoints(mover, start, goal);
    ASSERT_EQ(4, points->Count());
    // The top of a stack is its last element.
    EXPECT_TRUE(Vector2::Equal(Vector2(1, 0), (*points)[3]));
    EXPECT_TRUE(Vector2::Equal(goal, (*points)[0]));
}

TEST_F(BoardPaths, TheReachTestIsInclusiveAtItsLimitAndTrueForTheStartWithoutASearch)
{
    Draw({"S....G", "#.####"});
    EXPECT_TRUE(board->IsReachableWithin(mover, start, goal, 5));
    EXPECT_FALSE(board->IsReachableWithin(mover, start, goal, 4.99f));
    EXPECT_FALSE(board->IsReachableWithin(mover, start, Vector2(0, 0), 100));
    // Not a cell, so any search would fail: the answer comes before one.
    EXPECT_TRUE(board->IsReachableWithin(mover, Vector2(40, 40), Vector2(40, 40), 0));
}

TEST_F(BoardPaths, DistancesCountDiagonalStepsAsOneAndAHalf)
{
    EXPECT_FLOAT_EQ(4.5f, GridBoard::DiagonalDistance(Vector2(0, 0), Vector2(3, -3)));
    EXPECT_FLOAT_EQ(6.0f, GridBoard::DiagonalDistance(Vector2(5, 1), Vector2(0, 3)));
    EXPECT_EQ(7, GridBoard::ManhattanDistance(Vector2(5, 1), Vector2(0, 3)));
    EXPECT_EQ(2, GridBoard::ManhattanDistance(Vector2(0, 0), Vector2(1.5f, 1)));
}
TEST_F(BoardPaths, NodesCompareByTheirTotalsAloneAndNullIsUnequalOrRaises)
{
    auto* a = pravix::NewObject<GridPathNode>(1.0f, 2.0f, nullptr, 1.5f, 2.5f);
    auto* b = pravix::NewObject<GridPathNode>(7.0f, 0.0f, a, 3.0f, 1.0f);
    auto* c = pravix::NewObject<GridPathNode>(1.0f, 2.0f, nullptr, 1.0f, 4.0f);
    EXPECT_TRUE(a->Equals(b)) << "different cells and parents, equal totals";
    EXPECT_EQ(0, a->CompareTo(b));
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    EXPECT_FALSE(a->Equals(c)) << "the same cell, another total";
    EXPECT_EQ(-1, a->CompareTo(c));
    EXPECT_EQ(1, c->CompareTo(a));
    EXPECT_FALSE(a->Equals(nullptr));
    EXPECT_FALSE(a->Equals(pravix::Str("node")));
    EXPECT_THROW(a->CompareTo(nullptr), pravix::NullReferenceException*);
}
} // namespace
} // namespace Game
