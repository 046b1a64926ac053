#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/game/actions/BashStrikeAction.h"
#include "managed/game/actions/ImpactStrikeAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

class SingleTargetStrikes : public StrikeFamily
{
protected:
    SingleTargetStrikes() : StrikeFamily({"@X...."}) {}
};

TEST_F(SingleTargetStrikes, AnImpactWaitsItsHitAndPushThenStunsTheTargetForATurn)
{
    const Lines expected = {
        "0 reaction line 60",
        "0 wait 0.8 s",
        "40 animation action then idle",
        "40 sound swish 0.6 after 0.78",
        "40 sound impact 0.6 after 0.91",
        "40 wait for frame 07",
        "76 hit X 10",
        "77 health X 40",
        "78 knock-back X 4",
        "79 X to 5,0",
        "85 wait 0.1 s",
        "91 effect TimedEffectP on X group 0 for 1",
        "91 wait for the animation's end",
        "156 wait 0.1 s",
        "162 end",
    };
    EXPECT_EQ(expected, Transcript(Use<ImpactStrikeAction>(1, 0)));
    auto* stun = Unit("X")->GetComponent<TimedEffectP>();
    ASSERT_NE(stun, nullptr);
    EXPECT_EQ(0, stun->tickPhase);
    EXPECT_EQ(1, stun->turnsLeft);
    EXPECT_FALSE(stun->isHarmful);
}

TEST_F(SingleTargetStrikes, ADodgedBashOnlyShowsTheEvadeAndSkipsItsPause)
{
    auto* bash = Use<BashStrikeAction>(1, 0);
    const Lines hit = {
        "0 animation action then idle",
        "0 sound lunge_step 0.6 after 0.6",
        "0 wait for frame 6",
        "31 hit X 10",
        "31 knock-back X 2",
        "32 health X 40",
        "32 X to 3,0",
        "38 wait 0.1 s",
        "44 wait for the animation's end",
        "115 end",
    };
    EXPECT_EQ(hit, Transcript(bash));
    Unit("X")->PlaceOnCell(1, 0);
    bash->dodged = true;
    const Lines dodged = {
        "0 animation action then idle",
        "0 sound lunge_step 0.6 after 0.6",
        "0 wait for frame 6",
        "31 evade X",
        "57 wait for the animation's end",
        "115 end",
    };
    EXPECT_EQ(dodged, Transcript(bash));
}
} // namespace
} // namespace Game
