#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/actions/AreaSurgeAction.h"
#include "managed/game/actions/EvasionModifier.h"
#include "managed/game/actions/GatherUnitsAction.h"
#include "managed/game/actions/KnockbackSweepAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/TramplingChargeAction.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

class AreaSurge : public StrikeFamily
{
public:
    AreaSurge() : StrikeFamily({"@ab"}) {}
};

TEST_F(AreaSurge, EachMarkedUnitGetsTheSurgeAndAnEmptySetStillWaitsItsSecond)
{
    const Lines empty = {
        "0 reaction line 26",
        "0 wait 0.8 s",
        "40 sound voice_3 0.6 after 0.15",
        "40 animation attack",
        "40 wait 1 s",
        "90 animation idle then idle",
        "90 end",
    };
    EXPECT_EQ(empty, Transcript(Use<AreaSurgeAction>(1, 0)));
    EXPECT_EQ(nullptr, Unit("a")->GetComponent<TimedEffectI>());
    Targets({{1, 0}, {2, 0}});
    ASSERT_TRUE(Run(Use<AreaSurgeAction>(1, 0)));
    for (const char* name : {"a", "b"})
    {
        auto* surge = Unit(name)->GetComponent<TimedEffectI>();
        ASSERT_NE(surge, nullptr) << name;
        EXPECT_EQ(15, surge->flatBonus) << name;
        EXPECT_EQ(3, surge->turnsLeft) << name;
        EXPECT_FALSE(surge->isHarmful) << name;
    }
}

class KnockbackSweep : public StrikeFamily
{
public:
    KnockbackSweep() : StrikeFamily({"....", "@AB.", "...."}) {}
};

TEST_F(KnockbackSweep, AllPushesStartAtOnceAndTheSweepEndsWithTheAnimation)
{
    // A's push is traced while B still stands behind it.
    Targets({{1, 1}, {2, 1}});
    const Lines expected = {
        "0 reaction line 67",
        "0 wait 0.8 s",
        "40 animation strike then idle",
        "40 wait for frame 11",
        "97 sound knockback_sweep 0.6 after 0.58",
        "97 sound swish 0.6 after 0.73",
        "97 hit A 10",
        "97 knock-back A 2",
        "97 hit B 10",
        "97 knock-back B 2",
        "97 wait for the animation's end",
        "98 health A 40",
        "98 health B 40",
        "98 B to 3,1",
        "156 end",
    };
    EXPECT_EQ(expected, Transcript(Use<KnockbackSweepAction>(1, 1)));
}

class TramplingCharge : public StrikeFamily
{
public:
    TramplingCharge() : StrikeFamily({"@A.B"}) {}
};

TEST_F(TramplingCharge, ItWalksToTheLastFreeCellHitsWhatItPassedAndLeavesTheBattle)
{
    auto* trample = Use<TramplingChargeAction>(3, 0);
    const Lines transcript = Transcript(trample);
    EXPECT_EQ((Lines{"walk to 2,0", "hit A 10", "effect TimedEffectM on A group 0 for 1 harmful", "leaves the battle"}),
              StepsOf(transcript, {"hit ", "walk ", "effect ", "leaves "}));
    Settle();
    EXPECT_EQ(nullptr, Unit("Owner"));
    EXPECT_EQ(2, hub->units->Count());
    EXPECT_EQ((Lines{".A.B"}), Dump(4, 1)) << "every listed unit on its own cell";
    EXPECT_EQ(40, Info("A")->health);
    EXPECT_EQ(50, Info("B")->health);
}

class DiagonalTrample : public StrikeFamily
{
public:
    DiagonalTrample() : StrikeFamily({"@..", ".A.", "..."}) {}
};

// A diagonal step is shorter than a cell's diagonal, so two steps round to A's cell: it is run down once.
TEST_F(DiagonalTrample, AUnitTwoStepsRoundToIsHitOnce)
{
    EXPECT_EQ((Lines{"hit A 10", "effect TimedEffectM on A group 0 for 1 harmful"}),
              StepsOf(Transcript(Use<TramplingChargeAction>(2, 2)), {"hit ", "effect "}));
    Settle();
    EXPECT_EQ(40, Info("A")->health);
}

// A walled-in owner among units that may be gathered (a, b, c), a fallen one (d), one with a disabled
// evasion modifier (e).
class GatherUnits : public StrikeFamily
{
public:
    GatherUnits() : StrikeFamily({"a......", "..###..", ".b#@#..", "..###.c", "d....e."})
    {
        hub->partySize = hub->units->Count();
        Info("d")->health = 0;
        Unit("e")->GetGameObject()->AddComponent<EvasionModifier>()->SetEnabled(false);
    }
};

TEST_F(GatherUnits, TheMovableUnitsTakeTheNearestFreeCellsInListOrder)
{
    ASSERT_TRUE(Run(Use<GatherUnitsAction>(3, 2)));
    EXPECT_EQ((Lines{"gather a to 1,0", "gather b to 1,1", "gather c to 1,3"}), StepsOf(lines, {"gather "}));
    Settle();
    EXPECT_EQ((Lines{".a.....", ".b###..", "..#@#..", ".c###..", "d....e."}), Dump(7, 5));
}

TEST_F(GatherUnits, AUnitThatCannotArriveIsGivenUpOnAndOneDestroyedCountsAsArrived)
{
    ExpectLoggedLine("GatherUnitsAction: gave up waiting for a unit to reach its cell: c");

    LogCapture log;
    // c is walled in on its own, so its walk never starts; b goes as it walks.
    CellAt(5, 3)->SetKind(GridCell::kBlocked);
    CellAt(6, 2)->SetKind(GridCell::kBlocked);
    CellAt(5, 2)->SetKind(GridCell::kBlocked);
    CellAt(6, 4)->SetKind(GridCell::kBlocked);
    CellAt(5, 4)->SetKind(GridCell::kBlocked);
    auto* gather = Use<GatherUnitsAction>(3, 2);
    performed = gather;
    gather->StartCoroutine(gather->MakeActionRoutine(gather->CurrentStrike()).Get());
    world.Step(45);
    TessalyEngine::Object::Destroy(Unit("b")->GetGameObject());
    const int32_t before = world.FramesRun();
    ASSERT_TRUE(world.StepUntil([&] { return log.Contains("gave up waiting"); }, 700));
    EXPECT_EQ(1, log.Count("GatherUnitsAction: gave up waiting for a unit to reach its cell: c"));
    EXPECT_GE(world.FramesRun() - before, 400) << "ten seconds of game time, not less";
}
} // namespace
} // namespace Game
