#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/world/tests/StepCostOracle.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using Point = std::pair<int32_t, int32_t>;

// Seeded boards with blocked and fallen cells and units of both sides, some allies in standby, and a plain
// Dijkstra over the board's rules (eight neighbours, diagonals 1.5, a unit's own side passable) to check the
// walk, dash and support cells against.
class MoveCells : public testing::Test, public BattleFixture
{
protected:
    MoveCells()
    {
        pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
        EffectSpawner::Instance();
    }

    void Generate(uint32_t seed, int32_t moverGroup)
    {
        std::mt19937 random(seed);
        for (int32_t x = 0; x < kSize; x++)
        {
            for (int32_t y = 0; y < kSize; y++)
            {
                GridCell* cell = NewCell(x, y);
                if (x == kSize / 2 && y == kSize / 2)
                    continue;
                const uint32_t roll = random() % 100;
                if (roll < 22)
                    cell->kind = GridCell::kBlocked;
                else if (roll < 26)
                    cell->kind = GridCell::kFallen;
                else if (roll < 36)
                {
                    GridUnit* unit = MakeUnit("Other", roll < 31 ? 0 : 1);
                    unit->standby = random() % 2 == 0;
                    Place(unit, cell);
                }
            }
        }
        mover = MakeUnit("Mover", moverGroup);
        Place(mover, Cell(kSize / 2, kSize / 2));
    }

    bool Enterable(Point at) const
    {
        pravix::Ref<GridCell> cell;
        if (!board->cells->TryGetValue(Vector2(static_cast<float>(at.first), static_cast<float>(at.second)), cell))
            return false;
        if (cell->kind == GridCell::kFree || cell->kind == GridCell::kFallen)
            return true;
        return cell->kind == GridCell::kOccupied && cell->GetOccupantInfo()->group == mover->GetGroup();
    }

    std::map<Point, float> Dijkstra(Point start) const
    {
        return StepCosts(start, [this](Point at) { return Enterable(at); });
    }

    struct Expected
    {
        std::set<Point> walk, dash, support;
    };

    Expected Oracle()
    {
        const int32_t range = mover->moveRange;
        const float limit = static_cast<float>(!mover->moved && mover->GetGroup() != 0 ? 2 * range : range);
        const Vector2 origin(mover->cellX, mover->cellY);
        const std::map<Point, float> cost = Dijkstra({kSize / 2, kSize / 2});
        Expected expected;
        std::set<Point> around;
        for (const auto& [at, g] : cost)
        {
            if (g > limit || at == Point{kSize / 2, kSize / 2})
                continue;
            GridCell* cell = Cell(static_cast<float>(at.first), static_cast<float>(at.second));
            const float distance = GridBoard::DiagonalDistance(origin, cell->point);
            if (cell->kind == GridCell::kFree)
                (distance <= static_cast<float>(range) ? expected.walk : expected.dash).insert(at);
            GridUnit* ally = cell->GetOccupantUnit();
            if (cell->kind == GridCell::kOccupied && ally != nullptr && ally->standby && distance <= range)
                for (int32_t x = at.first - 2; x <= at.first + 2; x++)
                    for (int32_t y = at.second - 2; y <= at.second + 2; y++)
                    {
                        pravix::Ref<GridCell> open;
                        if (board->cells->TryGetValue(Vector2(static_cast<float>(x), static_cast<float>(y)), open) &&
                            open->kind == GridCell::kFree)
                            around.insert({x, y});
                    }
        }
        for (const Point& at : around)
            if (!expected.walk.count(at) && !expected.dash.count(at))
                expected.support.insert(at);
        return expected;
    }

    Expected Marked()
    {
        Expected marked;
        for (int32_t i = 0; i < mover->moveCells->Count(); i++)
        {
            const Vector2 key = (*mover->moveCells)[i];
            GridCell* cell = Cell(key.x, key.y);
            const Point at{static_cast<int32_t>(key.x), static_cast<int32_t>(key.y)};
            if (cell->supportMarked)
            {
                marked.support.insert(at);
                EXPECT_TRUE(cell->walkMarked);
                EXPECT_NE(cell->supportUnit.Get(), nullptr);
            }
            else if (cell->walkMarked)
                marked.walk.insert(at);
            else if (cell->dashMarked)
                marked.dash.insert(at);
            else
                ADD_FAILURE() << "an unmarked move cell";
        }
        return marked;
    }

    static constexpr int32_t kSize = 15;
    pravix::Ref<GridUnit> mover;
};

TEST_F(MoveCells, WalkDashAndSupportCellsMatchAFloodFill)
{
    int32_t dashSeen = 0;
    int32_t supportSeen = 0;
    for (uint32_t seed = 1; seed <= 12; seed++)
    {
        for (int32_t group : {0, 1})
        {
            for (bool moved : {false, true})
            {
                board->cells = pravix::NewObject<GridBoard::CellTable>();
                Generate(seed, group);
                mover->moved = moved;
                mover->ShowMoveCells();
                const Expected expected = Oracle();
                const Expected marked = Marked();
                EXPECT_EQ(marked.walk, expected.walk) << seed << " group " << group << " moved " << moved;
                EXPECT_EQ(marked.dash, expected.dash) << seed << " group " << group << " moved " << moved;
                EXPECT_EQ(marked.support, expected.support) << seed << " group " << group << " moved " << moved;
                EXPECT_EQ(mover->moveCells->Count(),
                          static_cast<int32_t>(expected.walk.size() + expected.dash.size() + expected.support.size()));
                dashSeen += static_cast<int32_t>(expected.dash.size());
                supportSeen += static_cast<int32_t>(expected.support.size());
                if (group == 0)
                {
                    EXPECT_TRUE(expected.dash.empty());
                }
                mover->ClearMoveCells();
                EXPECT_EQ(mover->moveCells->Count(), 0);
                for (const Point& at : expected.walk)
                    EXPECT_FALSE(Cell(static_cast<float>(at.first), static_cast<float>(at.second))->walkMarked);
                world.Step();
            }
        }
    }
    // The seeds reach both kinds of outer cells.
    EXPECT_GT(dashSeen, 0);
    EXPECT_GT(supportSeen, 0);
}

TEST_F(MoveCells, SupportSquareCellsAlreadyInReachKeepTheirMarkAndNoSupporter)
{
    Draw({
        ".......",
        "...b...",
        "...a...",
        ".......",
    });
    mover = Unit(0);
    Unit(1)->standby = true;
    mover->moveRange = 1;
    mover->moved = true;
    mover->ShowMoveCells();
    // Within one step of a: walk cells; b's square beyond them: support cells through b.
    EXPECT_TRUE(Cell(2, 1)->walkMarked && !Cell(2, 1)->supportMarked);
    EXPECT_EQ(Cell(2, 1)->supportUnit.Get(), nullptr);
    EXPECT_TRUE(Cell(1, 3)->supportMarked);
    EXPECT_EQ(Cell(1, 3)->supportUnit.Get(), Unit(1));
    EXPECT_FALSE(Cell(0, 3)->supportMarked);
}

TEST_F(MoveCells, PartyMarkersAppearRingByRingAndLeaveWithTheCells)
{
    Draw({
        ".....",
        ".....",
        "..a..",
        ".....",
        ".....",
    });
    mover = Unit(0);
    mover->moveRange = 2;
    mover->ShowMoveCells();
    // Straight steps of 1 and 2 and the diagonal of 1.5: eight in the first ring, four in the second.
    ASSERT_EQ(mover->moveCells->Count(), 12);
    ASSERT_EQ(mover->moveMarkers->Count(), 12);
    world.Step();
    int32_t shown = 0;
    for (int32_t i = 0; i < 12; i++)
    {
        KiteWidget* marker = (*mover->moveMarkers)[i];
        EXPECT_TRUE(marker->GetGameObject()->GetActiveSelf());
        shown += marker->GetEnabled() ? 1 : 0;
    }
    EXPECT_EQ(shown, 8);
    world.Step(6);
    for (int32_t i = 0; i < 12; i++)
        EXPECT_TRUE((*mover->moveMarkers)[i]->GetEnabled());
    KiteWidget* first = (*mover->moveMarkers)[0];
    mover->ClearMoveCells();
    EXPECT_EQ(mover->moveMarkers->Count(), 0);
    world.Step(12);
    EXPECT_FALSE(first->GetGameObject()->GetActiveSelf()) << "back in the pool";
}

// A unit of the other side shows its cells without markers.
TEST_F(MoveCells, OtherSideShowsNoMarkers)
{
    Draw({"..A.."});
    mover = Unit(0);
    mover->ShowMoveCells();
    EXPECT_EQ(mover->moveCells->Count(), 4);
    world.Step(20);
    EXPECT_EQ(mover->moveMarkers->Count(), 0);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
class EmptyPool : public testing::Test, public BattleFixture
{
};

// Without the scene's marker parent the spawner has no pool: its wake raises on the missing parent as on any
// missing authored part, and the cells are marked, without markers.
TEST_F(EmptyPool, CellsAreMarkedWithoutMarkers)
{
    ExpectLoggedLine("NullReferenceException: Object reference not set to an instance of an object.");
    ExpectLoggedLine("The effect marker pool is empty");
    Draw({"..a.."});
    Unit(0)->ShowMoveCells();
    world.Step(10);
    EXPECT_EQ(Unit(0)->moveCells->Count(), 4);
    EXPECT_EQ(Unit(0)->moveMarkers->Count(), 0);
    EXPECT_TRUE(Cell(1, 0)->walkMarked);
}
} // namespace
} // namespace Game
