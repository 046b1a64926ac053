#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/game/actions/BriskStrikeAction.h"
#include "managed/game/actions/StrikeAndScatterAction.h"
#include "managed/game/actions/StrikeAndWeakenAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

class BurdenStrikes : public StrikeFamily
{
protected:
    BurdenStrikes() : StrikeFamily({"...a..", "@.XB..", "..C...", "......"}) {}
};

TEST_F(BurdenStrikes, AScatterPushesTheSideOneNeighboursOnlyAndBurdensTheStriker)
{
    EXPECT_EQ((Lines{"...a..", "@.XB..", "..C...", "......"}), Dump(6, 4));
    const Lines expected = {
        "0 reaction line 135",
        "0 wait 0.8 s",
        "40 animation scatter_cast then idle",
        "40 sound scatter_cast 0.7 after 0.16",
        "40 wait for frame 5",
        "67 wait 0.5 s",
        "92 hit X 3",
        "92 knock-back C 2",
        "92 knock-back B 2",
        "92 wait for the animation's end",
        "93 health X 47",
        "93 B to 5,1",
        "93 C to 4,3",
        "156 effect HeavyActionSelfEffect on Owner group 0 for 3 harmful",
        "156 wait 0.1 s",
        "162 end",
    };
    EXPECT_EQ(expected, Transcript(Use<StrikeAndScatterAction>(2, 1)));
    Settle();
    EXPECT_EQ((Lines{"...a..", "@.X..B", "......", "....C."}), Dump(6, 4));
    auto* burden = owner->GetComponent<HeavyActionSelfEffect>();
    ASSERT_NE(burden, nullptr);
    EXPECT_TRUE(burden->isHarmful);
    EXPECT_EQ(3, burden->turnsLeft);
}

TEST_F(BurdenStrikes, AWeakeningStrikeLeavesItsEffectOnlyOnAHit)
{
    // B behind the target holds it on its cell.
    auto* weaken = Use<StrikeAndWeakenAction>(2, 1);
    weaken->dodged = true;
    const Lines dodged = {
        "0 animation jab then idle",
        "0 sound weaken_a 0.7 after 0.55",
        "0 sound weaken_b 0.7 after 0.65",
        "0 wait for frame 6",
        "31 evade X",
        "57 wait for the animation's end",
        "115 end",
    };
    EXPECT_EQ(dodged, Transcript(weaken));
    EXPECT_EQ(nullptr, Unit("X")->GetComponent<StrikeAfterEffect>());
    weaken->dodged = false;
    const Lines hit = {
        "0 animation jab then idle",
        "0 sound weaken_a 0.7 after 0.55",
        "0 sound weaken_b 0.7 after 0.65",
        "0 wait for frame 6",
        "31 hit X 10",
        "32 health X 40",
        "33 knock-back X 1",
        "40 effect StrikeAfterEffect on X group 0 for 1 harmful",
        "40 wait for the animation's end",
        "115 end",
    };
    EXPECT_EQ(hit, Transcript(weaken));
    auto* weakness = Unit("X")->GetComponent<StrikeAfterEffect>();
    ASSERT_NE(weakness, nullptr);
    EXPECT_FLOAT_EQ(0.2f, weakness->factor);
}

TEST_F(BurdenStrikes, ADodgedBriskStrikeEndsWithTheEvade)
{
    auto* brisk = Use<BriskStrikeAction>(2, 1);
    brisk->dodged = true;
    EXPECT_EQ((Lines{"0 animation jab then idle", "0 sound brisk_cast 0.6 after 0.23", "0 wait for frame 7",
                     "36 evade X", "62 end"}),
              Transcript(brisk));
}
} // namespace
} // namespace Game
