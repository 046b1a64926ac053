#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/game/actions/ChargeThroughAction.h"
#include "managed/game/actions/DashThroughAction.h"
#include "managed/game/actions/RampageAction.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

struct LineCase
{
    const char* what;
    bool charge;
    Lines before;
    float x, y;
    Lines after;
    std::vector<std::string> struck;
};

class LineCharges : public StrikeFamily, public testing::WithParamInterface<LineCase>
{
public:
    LineCharges() : StrikeFamily(GetParam().before) {}
};

TEST_P(LineCharges, TheChargeStopsOnTheLastOpenCellAndStrikesTheFoesBeforeIt)
{
    const LineCase& c = GetParam();
    const int32_t width = static_cast<int32_t>(c.before[0].size());
    const int32_t height = static_cast<int32_t>(c.before.size());
    ASSERT_EQ(c.before, Dump(width, height));
    ActionScriptBase* used = c.charge ? static_cast<ActionScriptBase*>(Use<ChargeThroughAction>(c.x, c.y))
                                      : Use<DashThroughAction>(c.x, c.y);
    EXPECT_EQ(c.struck, StruckIn(Transcript(used)));
    Settle();
    EXPECT_EQ(c.after, Dump(width, height));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineCharges,
    testing::Values(LineCase{"a diagonal line visits (1, 1), (2, 1), (2, 2), (3, 2) and nothing else",
                             false,
                             {"@AB.", ".CDE", "..F."},
                             3,
                             2,
                             {".AB.", ".CDE", "..F@"},
                             {"C", "D", "F"}},
                    LineCase{"a blocked next cell", false, {"@#X.."}, 2, 0, {"@#X.."}, {}},
                    LineCase{
                        "foes beyond the last open cell, the goal one of them", false, {"@.XYZ"}, 4, 0, {".@XYZ"}, {}},
                    LineCase{"a foe, then open cells to the goal", false, {"@X.."}, 3, 0, {".X.@"}, {"X"}},
                    LineCase{"an ally on the line", false, {"@aX.."}, 3, 0, {".aX@."}, {"X"}},
                    LineCase{"a charge lands four cells behind its target", true, {"@X...."}, 1, 0, {".X...@"}, {"X"}},
                    LineCase{"a charge with nowhere to land", true, {"@X#Y##"}, 1, 0, {"@X#Y##"}, {}}),
    [](const testing::TestParamInfo<LineCase>& info) { return "Case" + std::to_string(info.index); });

class Rampage : public StrikeFamily
{
public:
    Rampage() : StrikeFamily({"#@#"}) {}
};

TEST_F(Rampage, WithNowhereToMoveAndNobodyMarkedItStaysPansPulsesAndEnds)
{
    const Lines expected = {
        "0 reaction line 103",
        "0 wait 0.8 s",
        "40 pan to 1,0",
        "68 zoom pulse 0.25",
        "69 looping animation action",
        "69 looping sound rampage_roar 0.6 after 0",
        "69 wait 1 s",
        "119 zoom pulse 0.22",
        "120 wait 1 s",
        "170 zoom pulse 0.2",
        "171 wait 1 s",
        "222 zoom pulse 0.3",
        "222 wait 0.2 s",
        "233 stop sound rampage_roar",
        "233 animation finish then idle",
        "233 end",
    };
    EXPECT_EQ(expected, Transcript(Use<RampageAction>(1, 0)));
    EXPECT_TRUE(owner->moved);
    EXPECT_EQ((Lines{"#@#"}), Dump(3, 1));
}

// The roar and the charge's run loop stop with their routine however it stops: a host deactivated or
// destroyed mid-routine takes the loop with it.
TEST_F(Rampage, ALoopingSoundStopsWhenItsRoutineStopsEarly)
{
    const struct
    {
        const char* what;
        bool destroy;
    } cases[] = {{"the host deactivated", false}, {"the action destroyed", true}};
    for (const auto& c : cases)
    {
        auto* rampage = Use<RampageAction>(1, 0);
        rampage->StartCoroutine(rampage->MakeActionRoutine(rampage->CurrentStrike()).Get());
        ASSERT_TRUE(world.StepUntil([&] { return world.Find("rampage_roar") != nullptr; }, 200)) << c.what;
        world.Step(10);
        if (c.destroy)
            TessalyEngine::Object::Destroy(rampage);
        else
            owner->GetGameObject()->SetActive(false);
        world.Step(2);
        EXPECT_EQ(nullptr, world.Find("rampage_roar")) << c.what;
        owner->GetGameObject()->SetActive(true);
    }
}

class ChargeLoop : public StrikeFamily
{
public:
    ChargeLoop() : StrikeFamily({"@X...."}) {}
};

TEST_F(ChargeLoop, TheChargeWalksFirstThenStrikesAndTakesItsLandingCellLast)
{
    const Lines expected = {
        "0 reaction line 48",
        "0 wait 0.8 s",
        "40 animation charge_cast then idle",
        "40 sound charge_cast 0.62 after 0",
        "40 wait for the animation's end",
        "156 looping animation charge_run then idle",
        "156 looping sound charge_loop 0.35 after 0",
        "156 walk to 5,0",
        "158 sound slash_3 0.4 after 0",
        "158 hit X 10",
        "158 wait 0.01 s",
        "159 health X 40",
        "159 stop sound charge_loop",
        "159 animation charge_land then idle",
        "159 sound charge_land 0.4 after 0",
        "159 wait for the animation's end",
        "160 Owner to 5,0",
        "275 wait 0.5 s",
        "301 end",
    };
    EXPECT_EQ(expected, Transcript(Use<ChargeThroughAction>(1, 0)));
}

TEST_F(ChargeLoop, TheRunLoopStopsWithTheChargeOnItsWayOrAtItsEnd)
{
    auto* charge = Use<ChargeThroughAction>(1, 0);
    ASSERT_TRUE(Run(charge));
    EXPECT_EQ(nullptr, world.Find("charge_loop")) << "stopped at the landing";
    Unit("Owner")->PlaceOnCell(0, 0);
    charge->targetCell = TessalyEngine::Vector2(1, 0);
    charge->StartCoroutine(charge->MakeActionRoutine(charge->CurrentStrike()).Get());
    ASSERT_TRUE(world.StepUntil([&] { return world.Find("charge_loop") != nullptr; }, 300));
    TessalyEngine::Object::Destroy(owner->GetGameObject());
    world.Step(2);
    EXPECT_EQ(nullptr, world.Find("charge_loop"));
}
} // namespace
} // namespace Game
