#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"
#include "managed/game/state/GridPathNode.h"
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

// A goal no search can end on (a wall, the other side's unit) is answered without one, yet a mover without a
// resolver raises exactly where a search meets a held cell: beside the foe it is after, not behind a wall.
TEST_F(BoardPaths, AGoalOutOfReachRaisesForAMoverWithoutAResolverOnlyWhereTheSearchMeetsAHeldCell)
{
    Draw({"S#B", ".B#"});
    EXPECT_EQ(0, board->FindPath(mover, start, Vector2(1, 1))->Count());
    EXPECT_EQ(0, board->FindPath(mover, start, Vector2(2, 1))->Count());
    EXPECT_FALSE(board->IsReachableWithin(mover, start, Vector2(1, 0), 100));

    GridUnit* lost = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Lost"))->AddComponent<GridUnit>();
    Draw({"S#B"});
    EXPECT_EQ(0, board->FindPath(lost, start, Vector2(2, 0))->Count());
    Draw({"SB"});
    EXPECT_THROW(board->FindPath(lost, start, Vector2(1, 0)), pravix::NullReferenceException*);
}

// The search keeps what it read of the board between searches: each change between two searches shows in
// the second, whether it goes through the cell table (a cell overwritten by Set, one removed) or through a
// cell (its occupant swapped, or the occupant's resolver destroyed and another of the other side added).
TEST_F(BoardPaths, EveryChangeBetweenTwoSearchesShowsInTheSecond)
{
    Draw({"S#G", "..."});
    const auto cost = [&] { return CheckedCost(board->FindPath(mover, start, goal), start, goal); };
    GridCell* open = NewCell(5, 5);
    board->cells->Remove(open->point);
    open->point = Vector2(1, 1);
    EXPECT_FLOAT_EQ(3.0f, cost());
    board->cells->Set(open->point, open);
    EXPECT_FLOAT_EQ(2.0f, cost());

    GridCell* middle = Cell(1, 1);
    middle->kind = GridCell::kOccupied;
    middle->occupant = MakeUnit("Friend", 0)->GetGameObject();
    board->cells->Remove(Vector2(1, 0));
    EXPECT_FLOAT_EQ(2.0f, cost());
    middle->occupant = MakeUnit("Foe", 1)->GetGameObject();
    EXPECT_FLOAT_EQ(-1.0f, cost());

    TessalyEngine::GameObject* turncoat = MakeUnit("Turncoat", 0)->GetGameObject();
    middle->occupant = turncoat;
    EXPECT_FLOAT_EQ(2.0f, cost());
    TessalyEngine::Object::DestroyImmediate(turncoat->GetComponent<ActionResolver>());
    turncoat->AddComponent<ActionResolver>()->group = 1;
    EXPECT_FLOAT_EQ(-1.0f, cost());
}

TEST_F(BoardPaths, AmongEqualTotalsTheNodeInsertedLastIsExpandedFirst)
{
    // From (0, 0) to (3, 1) every route costs 3.5; the diagonal neighbour is inserted after the straight one
    // and so goes first.
    Draw({"...G", "S..."});
    EXPECT_EQ("(1, 1)(2, 1)(3, 1)", Steps(board->FindPath(mover, start, goal)));
}

// The search in its plainest form, a sorted open list (the newest of equal totals first) and maps by point
// over the drawn rows: every path, ties included, must come out of the board's search step for step.
std::vector<Vector2> SortedListPath(const std::vector<std::string>& rows, Vector2 from, Vector2 to)
{
    const int32_t height = static_cast<int32_t>(rows.size());
    const auto enterable = [&](int32_t x, int32_t y)
    {
        if (y < 0 || y >= height || x < 0 || x >= static_cast<int32_t>(rows[height - 1 - y].size()))
            return false;
        const char drawn = rows[height - 1 - y][x];
        return drawn == '.' || drawn == 'S' || drawn == 'G' || drawn == 'o' || drawn == 'A';
    };
    struct Node
    {
        Vector2 at;
        int32_t parent;
        float g;
        float total;
    };
    if (Vector2::Equal(from, to))
        return {};
    using Point = std::pair<float, float>;
    std::vector<Node> nodes{{from, -1, 0, GridBoard::DiagonalDistance(from, to)}};
    std::vector<int32_t> open{0};
    std::map<Point, int32_t> opened{{{from.x, from.y}, 0}};
    std::map<Point, int32_t> closed;
    while (!open.empty() && !Vector2::Equal(nodes[open.front()].at, to))
    {
        const Node current = nodes[open.front()];
        const int32_t currentIndex = open.front();
        open.erase(open.begin());
        opened.erase({current.at.x, current.at.y});
        closed.emplace(Point{current.at.x, current.at.y}, currentIndex);
        const int32_t cx = static_cast<int32_t>(current.at.x);
        const int32_t cy = static_cast<int32_t>(current.at.y);
        for (int32_t i = cx - 1; i <= cx + 1; i++)
        {
            for (int32_t j = cy - 1; j <= cy + 1; j++)
            {
                const Vector2 next(static_cast<float>(i), static_cast<float>(j));
                if (Vector2::Equal(next, current.at) || !enterable(i, j))
                    continue;
                const Point key{next.x, next.y};
                const float g = current.g + GridBoard::DiagonalDistance(current.at, next);
                if (auto known = opened.find(key); known != opened.end() && g < nodes[known->second].g)
                {
                    std::erase(open, known->second);
                    opened.erase(known);
                }
                if (auto known = closed.find(key); known != closed.end() && g < nodes[known->second].g)
                    closed.erase(known);
                if (opened.count(key) || closed.count(key))
                    continue;
                nodes.push_back({next, currentIndex, g, g + GridBoard::DiagonalDistance(next, to)});
                const int32_t made = static_cast<int32_t>(nodes.size()) - 1;
                auto place = open.begin();
                while (place != open.end() && nodes[*place].total < nodes[made].total)
                    ++place;
                open.insert(place, made);
                opened.emplace(key, made);
            }
        }
    }
    std::vector<Vector2> path;
    for (int32_t at = open.empty() ? 0 : open.front(); at != 0; at = nodes[at].parent)
        path.push_back(nodes[at].at);
    return path;
}

// The board's paths from the start to every point of the drawn rows and the points beside them, against the
// sorted-list search's step for step: each step and its parent, the path points and the reach test at the
// path's cost and just below it.
void ExpectSortedListPaths(BoardFixture& fixture, const std::vector<std::string>& rows, Vector2 from,
                           const std::string& where)
{
    const int32_t height = static_cast<int32_t>(rows.size());
    const int32_t width = static_cast<int32_t>(rows[0].size());
    for (int32_t gx = -1; gx <= width; gx++)
    {
        for (int32_t gy = 0; gy < height; gy++)
        {
            const Vector2 to(static_cast<float>(gx), static_cast<float>(gy));
            const std::string query = where + " from " + std::to_string(from.x) + "," + std::to_string(from.y) +
                                      " to " + std::to_string(gx) + "," + std::to_string(gy);
            const std::vector<Vector2> expected = SortedListPath(rows, from, to);
            GridBoard::NodeStack* path = fixture.board->FindPath(fixture.mover, from, to);
            ASSERT_EQ(expected.size(), static_cast<size_t>(path->Count())) << query;
            for (int32_t i = 0; i < path->Count(); i++)
            {
                ASSERT_TRUE(Vector2::Equal(expected[static_cast<size_t>(i)], (*path)[i]->position))
                    << query << ": step " << i;
                const Vector2 before = i + 1 < path->Count() ? expected[static_cast<size_t>(i) + 1] : from;
                ASSERT_TRUE(Vector2::Equal(before, (*path)[i]->parent->position)) << query << ": step " << i;
            }
            // The points and the reach test follow the same search, its cost summed from the goal back.
            GridBoard::PointStack* points = fixture.board->GetPathPoints(fixture.mover, from, to);
            ASSERT_EQ(expected.size(), static_cast<size_t>(points->Count())) << query;
            float cost = 0;
            for (size_t i = 0; i < expected.size(); i++)
            {
                ASSERT_TRUE(Vector2::Equal(expected[i], (*points)[static_cast<int32_t>(i)]))
                    << query << ": point " << i;
                cost += GridBoard::DiagonalDistance(expected[i], i + 1 < expected.size() ? expected[i + 1] : from);
            }
            if (!Vector2::Equal(from, to))
            {
                EXPECT_EQ(!expected.empty(), fixture.board->IsReachableWithin(fixture.mover, from, to, cost)) << query;
                EXPECT_FALSE(fixture.board->IsReachableWithin(fixture.mover, from, to, std::nextafter(cost, -1.0f)))
                    << query;
            }
        }
    }
}

TEST_F(BoardPaths, EveryPathAndItsTiesAreTheSortedListSearchs)
{
    // Seeded boards of walls, units of both groups, fallen and destroyed units' cells and gaps; goals on
    // every point of the board and one beside it, from several starts, one of them between cells. One
    // board has a cell far off, which no path reaches, so that its cells lie far apart in their box.
    struct Board
    {
        int32_t width;
        int32_t height;
        uint32_t seed;
        bool farCell;
    };
    for (const Board shape : {Board{9, 6, 3, false}, Board{12, 8, 5, true}, Board{20, 20, 7, false}})
    {
        std::mt19937 random(shape.seed);
        std::vector<std::string> rows(static_cast<size_t>(shape.height), std::string(shape.width, '.'));
        for (std::string& row : rows)
        {
            for (char& drawn : row)
            {
                const uint32_t roll = random() % 100;
                drawn = roll < 25   ? '#'
                        : roll < 31 ? 'A'
                        : roll < 37 ? 'B'
                        : roll < 40 ? 'o'
                        : roll < 42 ? 'x'
                        : roll < 44 ? ' '
                                    : '.';
            }
        }
        Draw(rows);
        if (shape.farCell)
            AddCell(400, 300, '.');
        std::vector<Vector2> starts;
        for (int32_t k = 0; k < 6; k++)
            starts.emplace_back(static_cast<float>(random() % shape.width),
                                static_cast<float>(random() % shape.height));
        starts.emplace_back(2.5f, 1.0f);
        for (const Vector2 from : starts)
            ASSERT_NO_FATAL_FAILURE(ExpectSortedListPaths(
                *this, rows, from, std::to_string(shape.width) + " x " + std::to_string(shape.height)));
    }
}

TEST_F(BoardPaths, EveryCampaignBoardsTurnPathsAreTheSortedListSearchs)
{
    // The five battles' boards with their walls, bogs and stones, the party ('A') and the raiders ('B') where a first
    // party turn finds them; from each member's cell to every cell, as the turn's move and target cells ask.
    const std::vector<std::pair<const char*, std::vector<std::string>>> boards = {
        {"Homeland", {".....B.B", "........", ".A.....B", "..A.....", "A..A....", ".A.....B"}},
        {"Pass", {".AA....#.B", "A.A......B", ".A..#....B"}},
        {"Keep", {"...#..B", "...#...", "AA.#...", "AA...#B", "A..#...", "...#B..", "...#..B"}},
        {"Marsh", {"....#..B", "AA..##..", "A.A....B", ".A..##..", "....#..B"}},
        {"Sea Keep", {".A..#...B", "A.A.....B", "AA.......", "....#...B"}},
    };
    for (const auto& [name, rows] : boards)
    {
        Draw(rows);
        const int32_t height = static_cast<int32_t>(rows.size());
        for (int32_t line = 0; line < height; line++)
        {
            for (size_t x = 0; x < rows[static_cast<size_t>(line)].size(); x++)
            {
                if (rows[static_cast<size_t>(line)][x] == 'A')
                {
                    ASSERT_NO_FATAL_FAILURE(ExpectSortedListPaths(
                        *this, rows, Vector2(static_cast<float>(x), static_cast<float>(height - 1 - line)), name));
                }
            }
        }
    }
}

// A board that grows by a column on each side, in the table it was searched in, is searched as the grown
// board: the new columns' cells are not neighbours of each other's across a row, and no path crosses the wall.
TEST_F(BoardPaths, CellsAddedJustOutsideTheSearchedBoardAreSearchedWhereTheyStand)
{
    // A large board first, so that the small one is laid out on a box of its own rather than in the last one.
    Draw(std::vector<std::string>(20, std::string(20, '.')));
    EXPECT_EQ(1, board->GetPathPoints(mover, Vector2(0, 0), Vector2(1, 1))->Count());
    Draw({" ### ", " ### "});
    EXPECT_EQ(0, board->GetPathPoints(mover, Vector2(1, 0), Vector2(2, 1))->Count());
    for (int32_t y = 0; y < 2; y++)
    {
        AddCell(0, y, '.');
        AddCell(4, y, '.');
    }
    const std::vector<std::string> grown = {".###.", ".###."};
    ASSERT_NO_FATAL_FAILURE(ExpectSortedListPaths(*this, grown, Vector2(0, 1), "left"));
    ASSERT_NO_FATAL_FAILURE(ExpectSortedListPaths(*this, grown, Vector2(4, 0), "right"));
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
// A node is allocated to the end of its last field, short of its size: chained nodes made one after another
// keep every field of their own.
TEST_F(BoardPaths, NodesMadeOneAfterAnotherKeepEveryField)
{
    const auto* probe = pravix::NewObject<GridPathNode>(0.0f, 0.0f, nullptr, 0.0f, 0.0f);
    EXPECT_LE(reinterpret_cast<const char*>(&probe->estimate + 1) - reinterpret_cast<const char*>(probe),
              static_cast<std::ptrdiff_t>(pravix::kManagedBytes<GridPathNode>));
    constexpr int kNodes = 5000;
    GridPathNode* last = nullptr;
    for (int i = 0; i < kNodes; i++)
    {
        const auto value = static_cast<float>(i);
        last = pravix::NewObject<GridPathNode>(value, -value, last, value + 0.25f, value + 0.5f);
    }
    int intact = 0;
    int at = kNodes - 1;
    for (GridPathNode* node = last; node != nullptr; node = node->parent, at--)
    {
        const auto value = static_cast<float>(at);
        intact += node->position.x == value && node->position.y == -value && node->costSoFar == value + 0.25f &&
                          node->estimate == value + 0.5f && node->total == node->costSoFar + node->estimate &&
                          node->GetClass() == GridPathNode::StaticClass()
                      ? 1
                      : 0;
    }
    EXPECT_EQ(-1, at);
    EXPECT_EQ(kNodes, intact);
}
} // namespace
} // namespace Game
