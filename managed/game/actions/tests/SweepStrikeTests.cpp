#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/game/actions/AfflictingSweepAction.h"
#include "managed/game/actions/CleaveSweepAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/WhirlSweepAction.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

class SweepStrikes : public StrikeFamily
{
protected:
    SweepStrikes() : StrikeFamily({".A...", "@B...", ".C..."}) {}
    void MarkAll() { Targets({{1, 0}, {1, 1}, {1, 2}}); }
};

TEST_F(SweepStrikes, ACleaveWaitsEveryHitButOnlyTheLastPush)
{
    // A and C are pushed off the board's edge and stay; the last push still holds the script for its walk.
    MarkAll();
    const Lines expected = {
        "0 animation action then idle",
        "0 sound voice_2 0.6 after 0.7",
        "0 sound voice_3 0.6 after 0.9",
        "0 wait for frame 7",
        "36 hit A 10",
        "37 health A 40",
        "38 knock-back A 2",
        "38 hit B 10",
        "39 health B 40",
        "40 knock-back B 2",
        "40 hit C 10",
        "41 B to 3,1",
        "41 health C 40",
        "42 knock-back C 2",
        "49 wait for the animation's end",
        "115 wait 0.3 s",
        "131 end",
    };
    EXPECT_EQ(expected, Transcript(Use<CleaveSweepAction>(1, 1)));
}

TEST_F(SweepStrikes, WithNothingMarkedAWhirlGoesFromItsCastToItsCloseAndACleaveStillPauses)
{
    const Lines whirl = {
        "0 reaction line 91",
        "0 wait 0.8 s",
        "40 animation action then idle",
        "40 sound whirl_cast 0.3 after 0.07",
        "40 looping sound whirl_loop 0.35 after 0.5",
        "40 wait for frame 8",
        "82 wait for the animation's end",
        "156 stop sound whirl_loop",
        "156 sound whirl_close 0.1 after 0",
        "156 wait 0.1 s",
        "162 end",
    };
    EXPECT_EQ(whirl, Transcript(Use<WhirlSweepAction>(1, 1)));
    const Lines cleave = {
        "0 animation action then idle",
        "0 sound voice_3 0.6 after 0.7",
        "0 sound voice_4 0.6 after 0.9",
        "0 wait for frame 7",
        "37 wait for the animation's end",
        "115 wait 0.3 s",
        "131 end",
    };
    EXPECT_EQ(cleave, Transcript(Use<CleaveSweepAction>(1, 1)));
}

TEST_F(SweepStrikes, AnAfflictingSweepRunsItsNoCellPushAndSlowsEachUnit)
{
    MarkAll();
    ASSERT_TRUE(Run(Use<AfflictingSweepAction>(1, 1)));
    const std::vector<std::string> knockbacks = {"knock-back A 0", "knock-back B 0", "knock-back C 0"};
    EXPECT_EQ(knockbacks, StepsOf(lines, {"knock-back"}));
    for (const char* name : {"A", "B", "C"})
    {
        auto* slowed = Unit(name)->GetComponent<TimedEffectF>();
        ASSERT_NE(slowed, nullptr) << name;
        EXPECT_EQ(0, slowed->tickPhase) << name;
        EXPECT_EQ(2, slowed->turnsLeft) << name;
        EXPECT_EQ(2, slowed->movePenalty) << name;
        EXPECT_TRUE(slowed->isHarmful) << name;
        EXPECT_EQ(38, Info(name)->health) << name << ": 10 × 1.2";
    }
    EXPECT_EQ((Lines{".A...", "@B...", ".C..."}), Dump(5, 3));
}
} // namespace
} // namespace Game
