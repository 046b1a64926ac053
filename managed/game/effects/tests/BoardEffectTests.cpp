#include <gtest/gtest.h>

#include "managed/game/effects/BanishEffect.h"
#include "managed/game/effects/EffectBoard.h"
#include "managed/game/effects/RewindEffect.h"
#include "managed/game/effects/tests/EffectBattle.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;

class BoardEffects : public EffectBattle
{
protected:
    // Every occupied cell holds one standing unit that stands on it, and every standing unit's cell holds it.
    void ExpectBoardConsistent(const char* what)
    {
        for (int32_t i = 0; i < hub->units->Count(); i++)
        {
            GridUnit* unit = (*hub->units)[i];
            if (Info(unit)->health <= 0)
                continue;
            GridCell* cell = Cell(static_cast<int32_t>(unit->cellX), static_cast<int32_t>(unit->cellY));
            EXPECT_EQ(unit->GetGameObject(), cell->occupant.Get()) << what << ": " << unit->GetName()->ToUTF8();
            EXPECT_EQ(GridCell::kOccupied, cell->kind) << what << ": " << unit->GetName()->ToUTF8();
        }
        int32_t occupied = 0;
        for (int32_t x = -1; x <= 12; x++)
            for (int32_t y = -1; y <= 12; y++)
                occupied += Cell(x, y)->kind == GridCell::kOccupied ? 1 : 0;
        int32_t standing = 0;
        for (int32_t i = 0; i < hub->units->Count(); i++)
            standing += Info((*hub->units)[i])->health > 0 ? 1 : 0;
        EXPECT_EQ(standing, occupied) << what << ": one unit to each occupied cell";
    }

    void Move(GridUnit* unit, int32_t x, int32_t y)
    {
        LeaveCell(unit);
        ASSERT_TRUE(TakeCellNear(unit, TessalyEngine::Vector2(static_cast<float>(x), static_cast<float>(y))));
    }
};

TEST_F(BoardEffects, RewindPutsTwoUnitsThatSwappedBackAndAnyWhoseCellIsTakenBesideIt)
{
    GridUnit* left = Unit("Left", 0, 2, 2);
    GridUnit* right = Unit("Right", 1, 5, 5);
    GridUnit* fallen = Unit("Fallen", 1, 8, 8);
    auto* rewind = Info(left)->AddEffect<RewindEffect>(0, 3, false);
    world.Step();
    Move(left, 9, 9);
    Move(right, 2, 2);
    Move(left, 5, 5);
    Info(fallen)->health = 0;
    LeaveCell(fallen);
    ExpectBoardConsistent("swapped");
    ASSERT_TRUE(RunToEnd(rewind->EndRoutine()));
    EXPECT_EQ(2, left->cellX);
    EXPECT_EQ(2, left->cellY);
    EXPECT_EQ(5, right->cellX);
    EXPECT_EQ(5, right->cellY);
    EXPECT_EQ(GridCell::kFree, Cell(8, 8)->kind) << "a unit that fell meanwhile stays where it is";
    EXPECT_FALSE(Object::IsAlive(rewind));
    ExpectBoardConsistent("rewound");

    GridUnit* late = Unit("Late", 1, 7, 7);
    auto* again = Info(left)->AddEffect<RewindEffect>(0, 3, false);
    world.Step();
    Move(late, 6, 6);
    Move(right, 7, 7);
    GridUnit* newcomer = Unit("Newcomer", 1, 5, 5);
    ASSERT_TRUE(RunToEnd(again->EndRoutine()));
    EXPECT_EQ(5, newcomer->cellX);
    EXPECT_NE(std::make_pair(5.0f, 5.0f), std::make_pair(right->cellX, right->cellY));
    EXPECT_LE(GridBoard::DiagonalDistance({5, 5}, {right->cellX, right->cellY}), 1.5f);
    ExpectBoardConsistent("rewound beside a newcomer");
}

TEST_F(BoardEffects, BanishHidesItsUnitOffTheBoardAndReturnsItNearARandomPointWithinSeven)
{
    {
        GridUnit* unit = Unit("Banished", 0, 3, 4);
        auto* banish = Info(unit)->AddEffect<BanishEffect>(0, 1, true);
        world.Step();
        EXPECT_EQ(GridCell::kFree, Cell(3, 4)->kind);
        EXPECT_EQ(nullptr, Cell(3, 4)->occupant.Get());
        EXPECT_EQ(3, banish->savedX);
        EXPECT_EQ(4, banish->savedY);
        ASSERT_TRUE(Tick(banish, 700)) << "the return pose waits at most its bound";
        EXPECT_FALSE(Object::IsAlive(banish));
        EXPECT_GE(unit->cellX, -4);
        EXPECT_LE(unit->cellX, 10);
        EXPECT_GE(unit->cellY, -3);
        EXPECT_LE(unit->cellY, 11);
        ExpectBoardConsistent("returned");
    }
}
} // namespace
} // namespace Game
