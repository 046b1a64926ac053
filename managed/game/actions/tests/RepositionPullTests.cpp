#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "managed/game/actions/AfflictingPullAction.h"
#include "managed/game/actions/PullTargetAction.h"
#include "managed/game/actions/RallyFormationAction.h"
#include "managed/game/actions/RepositionAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/BossFamilyFixture.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

class Moves : public StrikeFamily
{
protected:
    explicit Moves(std::vector<std::string> rows) : StrikeFamily(std::move(rows))
    {
        AddBossPoses(atlas);
        for (int32_t frame = 0; frame < 24; frame++)
        {
            auto* data = pravix::NewObject<KiteSpriteData>();
            data->name = pravix::Str(((frame < 10 ? "rally_0" : "rally_") + std::to_string(frame)).c_str());
            atlas->spriteList->Add(data);
        }
    }
    void TearDown() override { ExpectConsistentBoard(*this); }
};

// The owner's move onto the aimed cell, or the free cell nearest it, over three boards.
struct RepositionCase
{
    const char* name;
    std::vector<std::string> board;
    float x, y;
    std::vector<std::string> after;
};

class Reposition : public Moves, public testing::WithParamInterface<RepositionCase>
{
protected:
    Reposition() : Moves(GetParam().board) {}
};

TEST_P(Reposition, TheOwnerEndsOnTheExpectedCellWithItsMoveSpent)
{
    const RepositionCase& c = GetParam();
    ASSERT_TRUE(Run(Use<RepositionAction>(c.x, c.y)));
    EXPECT_EQ(c.after, Dump(static_cast<int32_t>(c.board[0].size()), static_cast<int32_t>(c.board.size())));
    EXPECT_TRUE(owner->moved);
    EXPECT_TRUE(owner->done);
    EXPECT_EQ(0, owner->moveCells->Count());
}

INSTANTIATE_TEST_SUITE_P(
    Moves, Reposition,
    testing::Values(RepositionCase{"FreeTarget", {".....", "@....", "....."}, 3, 1, {".....", "...@.", "....."}},
                    // The owner's own cell is in the first square and nearest itself.
                    RepositionCase{"OccupiedBeside", {".....", "@X...", "....."}, 1, 1, {".....", "@X...", "....."}},
                    RepositionCase{"OccupiedFar",
                                   {"......", "......", "@..X..", "......", "......"},
                                   3,
                                   2,
                                   {"......", "......", "..@X..", "......", "......"}}),
    [](const testing::TestParamInfo<RepositionCase>& info) { return std::string(info.param.name); });

class Rally : public Moves
{
protected:
    Rally() : Moves({"a...X", ".@...", "b...."}) { Targets({{3, 0}, {3, 1}, {4, 1}, {3, 2}}); }
};

TEST_F(Rally, ItsOwnPerformRollsNothingAndRalliesEveryUnitOntoTheMarkedCells)
{
    RallyFormationAction* rally = Use<RallyFormationAction>(3, 1);
    rally->cooldownTurns = 4;
    rally->charge = 3;
    rally->canBeDodged = rally->canCritical = rally->canBeCountered = true;
    ASSERT_TRUE(PerformWhole(*this, rally));
    // In the unit list's order, side 1's X too, each takes the next marked cell; the owner stays.
    EXPECT_EQ((Lines{"...a.", ".@.Xb", "....."}), Dump(5, 3));
    EXPECT_EQ(0, rally->cooldown);
    EXPECT_EQ(0, rally->charge);
    EXPECT_FALSE(rally->dodged || rally->critical || rally->countered);
    for (const char* name : {"Owner", "a", "b", "X"})
    {
        TimedEffectQ* effect = Unit(name)->GetGameObject()->GetComponent<TimedEffectQ>();
        ASSERT_NE(nullptr, effect) << name;
        EXPECT_EQ(3, effect->turnsLeft) << name;
        EXPECT_EQ(5.0f, effect->factor) << name;
    }
}

class Pulls : public Moves
{
protected:
    Pulls() : Moves({".....", "@...X", "....."}) {}
};

TEST_F(Pulls, APullBringsTheTargetBesideTheOwnerAndSetsTheFlag)
{
    ASSERT_TRUE(Run(Use<PullTargetAction>(4, 1)));
    EXPECT_EQ((Lines{".....", "@X...", "....."}), Dump(5, 3));
    EXPECT_TRUE(hub->eventFlag);
}

TEST_F(Pulls, AnUnmovableTargetStillWaitsItsFramesAndSetsTheFlag)
{
    Info("X")->immovable = true;
    const Lines lines = Transcript(Use<PullTargetAction>(4, 1));
    EXPECT_TRUE(Has(lines, "wait for frame 06"));
    EXPECT_TRUE(Has(lines, "hook on X"));
    EXPECT_TRUE(Has(lines, "wait for frame 10"));
    EXPECT_TRUE(Has(lines, "wait 1 s"));
    EXPECT_EQ((Lines{".....", "@...X", "....."}), Dump(5, 3));
    EXPECT_TRUE(hub->eventFlag);
}

TEST_F(Pulls, TheAfflictingPullLeavesItsHarmfulEffectForATurn)
{
    const Lines lines = Transcript(Use<AfflictingPullAction>(4, 1));
    EXPECT_TRUE(Has(lines, "effect TimedEffectO on X group 0 for 1 harmful"));
    EXPECT_EQ((Lines{".....", "@X...", "....."}), Dump(5, 3));
    TimedEffectO* effect = Unit("X")->GetGameObject()->GetComponent<TimedEffectO>();
    ASSERT_NE(nullptr, effect);
    EXPECT_TRUE(effect->isHarmful);
    EXPECT_TRUE(hub->eventFlag);
}
// No free cell anywhere: the pulled unit and the repositioning owner stay; nobody is sent to (0, 0), which
// A holds.
class FullMoves : public Moves
{
protected:
    FullMoves() : Moves({"ABC", "DX@"}) {}
};

TEST_F(FullMoves, APullAndARepositionOnAFullBoardLeaveEveryUnitWhereItStands)
{
    ASSERT_TRUE(Run(Use<PullTargetAction>(1, 1)));
    EXPECT_EQ((Lines{"ABC", "DX@"}), Dump(3, 2));
    EXPECT_TRUE(hub->eventFlag);
    ASSERT_TRUE(Run(Use<RepositionAction>(0, 0)));
    EXPECT_EQ((Lines{"ABC", "DX@"}), Dump(3, 2));
}
} // namespace
} // namespace Game
