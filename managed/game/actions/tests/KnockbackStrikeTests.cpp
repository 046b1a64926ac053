#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "managed/game/actions/DrainingStrikeAction.h"
#include "managed/game/actions/FarKnockStrikeAction.h"
#include "managed/game/actions/LongKnockStrikeAction.h"
#include "managed/game/actions/SnapKnockStrikeAction.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

class KnockbackStrikes : public StrikeFamily
{
protected:
    KnockbackStrikes() : StrikeFamily({"@X......"}) {}
};

TEST_F(KnockbackStrikes, ALongKnockPushesAfterItsResolutionAndASnapKnockWhileItRuns)
{
    const Lines longKnock = {
        "0 animation strike then idle",
        "0 sound heavy_strike 0.54 after 0.5",
        "0 wait for frame 4",
        "21 hit X 10",
        "22 health X 40",
        "23 knock-back X 5",
        "24 X to 6,0",
        "31 wait for the animation's end",
        "115 end",
    };
    EXPECT_EQ(longKnock, Transcript(Use<LongKnockStrikeAction>(1, 0)));
    Settle();
    Unit("X")->PlaceOnCell(1, 0);
    const Lines snapKnock = {
        "0 animation strike then idle",
        "0 sound heavy_strike 0.54 after 0.7",
        "0 wait for frame 6",
        "31 hit X 10",
        "31 knock-back X 5",
        "32 health X 30",
        "32 X to 6,0",
        "39 end",
    };
    EXPECT_EQ(snapKnock, Transcript(Use<SnapKnockStrikeAction>(1, 0)));
}

TEST_F(KnockbackStrikes, OnADodgeASnapKnockEndsAtOnceAndAFarKnockStillWaitsForTheAnimation)
{
    auto* snap = Use<SnapKnockStrikeAction>(1, 0);
    snap->dodged = true;
    EXPECT_EQ((Lines{"0 animation strike then idle", "0 sound heavy_strike 0.54 after 0.7", "0 wait for frame 6",
                     "31 evade X", "57 end"}),
              Transcript(snap));
    auto* far = Use<FarKnockStrikeAction>(1, 0);
    far->dodged = true;
    EXPECT_EQ((Lines{"0 animation strike then idle", "0 sound far_knock_cast 0.6 after 0.5",
                     "0 sound far_knock_cast 0.6 after 0.74", "0 wait for frame 7", "36 evade X",
                     "62 wait for the animation's end", "115 end"}),
              Transcript(far));
    EXPECT_EQ(50, Info("X")->health);
}

TEST_F(KnockbackStrikes, ADrainingStrikeDealsFiveToNineAndDrainsEveryActionOfTheTargetBelowZero)
{
    GridUnit* target = Unit("X");
    target->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    for (int32_t i = 0; i < 2; i++)
    {
        auto* action = target->GetGameObject()->AddComponent<ActionScriptBase>();
        action->charge = 5;
        target->actions->Add(action);
    }
    auto* draining = Use<DrainingStrikeAction>(1, 0);
    draining->critical = true;
    ASSERT_TRUE(Run(draining));
    EXPECT_EQ(-15, (*target->actions)[0]->charge);
    EXPECT_EQ(-15, (*target->actions)[1]->charge);
    EXPECT_EQ(3.0f, target->cellX) << "pushed two cells";

    std::set<int32_t> dealt;
    for (int32_t i = 0; i < 60; i++)
    {
        Settle(10);
        target->PlaceOnCell(1, 0);
        target->GetInfo()->health = 50;
        ASSERT_TRUE(Run(draining));
        Settle(10);
        dealt.insert(50 - target->GetInfo()->health);
    }
    EXPECT_EQ((std::set<int32_t>{5, 6, 7, 8, 9}), dealt) << "never 10, never doubled";
}
} // namespace
} // namespace Game
