#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/actions/FlurryStrikeAction.h"
#include "managed/game/actions/MarkTargetsAction.h"
#include "managed/game/actions/ShockwaveAction.h"
#include "managed/game/actions/SweepStrikeAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/VolleyAction.h"
#include "managed/game/actions/tests/NumberedFrames.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"
#include "managed/game/services/StrikeRecord.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

// The area strikes' boards, with the animations of their own in the atlas.
class AreaStrikes : public StrikeFamily
{
protected:
    explicit AreaStrikes(std::vector<std::string> rows) : StrikeFamily(std::move(rows))
    {
        for (const char* animation : {"windup", "volley", "sweep", "mark"})
            AddNumberedFrames(atlas, animation, 24);
    }
};

// Own side around the target: a and b beside X, c two cells off; C of the other side beside X.
class Shockwaves : public AreaStrikes
{
protected:
    Shockwaves() : AreaStrikes({"@........", ".........", "....a....", "...CXb...", "......c..", "........."}) {}
};

TEST_F(Shockwaves, OnlyTheOwnSideAroundTheTargetAndTheTargetAreBlastedPushedAndHurtOnward)
{
    const Lines expected = {
        "0 animation windup then idle",
        "0 wait for frame 15",
        "76 sound shockwave 0.6 after 0",
        "76 hit a 10",
        "76 hit b 10",
        "76 hit X 10",
        "76 knock-back a 2",
        "76 knock-back b 2",
        "76 knock-back X 2",
        "76 wait 0.2 s",
    };
    Lines lines = Transcript(Use<ShockwaveAction>(4, 3));
    lines.resize(expected.size());
    EXPECT_EQ(expected, lines);
    Settle();
    for (const char* name : {"a", "b", "X"})
    {
        EXPECT_EQ(40, Info(name)->health) << name;
        auto* hurt = Unit(name)->GetComponent<ShockwaveEffect>();
        ASSERT_NE(hurt, nullptr) << name;
        EXPECT_EQ(5, hurt->damagePerTurn);
        EXPECT_EQ(3, hurt->turnsLeft);
        EXPECT_TRUE(hurt->isHarmful);
    }
    for (const char* spared : {"C", "c"})
        EXPECT_EQ(50, Info(spared)->health) << spared;
}

TEST_F(Shockwaves, ATargetOfTheOwnSideIsBlastedOnceAndALoneTargetAlone)
{
    EXPECT_EQ((Lines{"hit b 10", "hit a 10"}), StepsOf(Transcript(Use<ShockwaveAction>(4, 2)), {"hit "}));
    Settle();
    EXPECT_EQ((Lines{"hit C 10"}), StepsOf(Transcript(Use<ShockwaveAction>(3, 3)), {"hit "}));
}

class MarkedCellStrikes : public AreaStrikes
{
protected:
    MarkedCellStrikes() : AreaStrikes({"@.......", "..X.....", "..Y.....", "..Z.....", "........", "........"}) {}
    // The volley's cell and hit steps.
    static inline Lines seen;
};

// Each marked unit gets a plain blow and a push; the last blow is scaled and waited for before its push.
TEST_F(MarkedCellStrikes, AFlurryScalesAndWaitsOnlyItsLastBlow)
{
    owner->attackValue = 4;
    owner->attackValueB = 4;
    Targets({{2, 1}, {2, 2}, {2, 3}});
    auto* flurry = Use<FlurryStrikeAction>(2, 1);
    flurry->power = 1.5f;
    const Lines lines = Transcript(flurry);
    EXPECT_EQ((Lines{"hit X 4", "hit Y 4", "hit Z 6"}), StepsOf(lines, {"hit "}));
    Settle();
    for (const char* name : {"X", "Y", "Z"})
        EXPECT_EQ(3, Unit(name)->cellX) << name;
    EXPECT_EQ((std::vector<float>{1, 3, 4}),
              (std::vector<float>{Unit("X")->cellY, Unit("Y")->cellY, Unit("Z")->cellY}));
    EXPECT_EQ(44, Info("Z")->health);
    const auto frameOf = [&](const std::string& text)
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return std::stoi(line);
        return -1;
    };
    // The third push waits for its hit's resolution; the first two follow their hits at once.
    EXPECT_EQ(frameOf("hit X"), frameOf("knock-back X"));
    EXPECT_EQ(frameOf("hit Y"), frameOf("knock-back Y"));
    EXPECT_LT(frameOf("hit Z"), frameOf("knock-back Z"));
}

TEST_F(MarkedCellStrikes, ASweepPassesEmptyCellsAndSparesAnInactiveUnit)
{
    Unit("Y")->GetGameObject()->SetActive(false);
    Targets({{1, 1}, {2, 1}, {2, 2}, {2, 3}});
    const Lines lines = Transcript(Use<SweepStrikeAction>(2, 1));
    Settle();
    EXPECT_EQ((Lines{"hit X 10", "hit Z 10"}), StepsOf(lines, {"hit "}));
    EXPECT_EQ(50, Info("Y")->health);
    EXPECT_EQ(2, Unit("Y")->cellX);
    EXPECT_EQ(3, Unit("X")->cellX);
    EXPECT_EQ(3, Unit("Z")->cellX);
}

TEST_F(MarkedCellStrikes, MarkingTheCellsTagsEachUnitForOneTurn)
{
    Targets({{2, 1}, {2, 3}});
    EXPECT_TRUE(Run(Use<MarkTargetsAction>(2, 1)));
    for (const char* name : {"X", "Z"})
    {
        auto* mark = Unit(name)->GetComponent<TargetMarkEffect>();
        ASSERT_NE(mark, nullptr) << name;
        EXPECT_EQ(1, mark->turnsLeft);
    }
    EXPECT_EQ(nullptr, Unit("Y")->GetComponent<TargetMarkEffect>());
    EXPECT_EQ(50, Info("X")->health);
}

// A use as a unit's turn runs it: the perform frame on the unit.
pravix::Routine Perform(GridUnit* unit, ActionScriptBase* action, float x, float y, bool* done)
{
    co_yield unit->StartCoroutine(
        action->MakePerformRoutine(pravix::NewObject<StrikeRecord>(TessalyEngine::Vector2(x, y))).Get());
    *done = true;
}

// The volley's last step stops the action's coroutines: the use, run from the unit, still ends, and the hub
// notes it. An occupant without a resolver sees the volley and takes nothing.
TEST_F(MarkedCellStrikes, AVolleyStrikesWhoeverHasAResolverAndFlagsTheHub)
{
    GridCell* bare = CellAt(4, 1);
    bare->SetKind(GridCell::kOccupied);
    bare->occupant = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Crate"));
    Targets({{2, 1}, {4, 1}, {2, 2}});
    auto* volley = Use<VolleyAction>(2, 1);
    bool done = false;
    ActionSteps::stepWatcher = [](const std::string& line)
    {
        if (line.find("volley at") == 0 || line.find("hit ") == 0)
            seen.push_back(line);
    };
    seen.clear();
    owner->StartCoroutine(Perform(owner, volley, 2, 1, &done).Get());
    EXPECT_TRUE(world.StepUntil([&] { return done; }, 1500));
    Settle();
    EXPECT_EQ((Lines{"volley at 2,1", "hit X 12 tallied", "volley at 4,1", "volley at 2,2", "hit Y 12 tallied"}), seen);
    EXPECT_TRUE(hub->flaggedActionUsed);
    EXPECT_EQ(38, Info("Y")->health);
}
// The flurry and the marking expect a unit on every marked cell: an empty one stops the script there, logged,
// the cells after it untouched, and the use ends all the same.
TEST_F(MarkedCellStrikes, AnEmptyMarkedCellStopsTheScriptThereAndTheUseEnds)
{
    ExpectLoggedLine("An action's script failed: Owner: Object reference not set to an instance of an object.");

    Targets({{2, 1}, {5, 5}, {2, 3}});
    LogCapture log;
    bool done = false;
    owner->StartCoroutine(Perform(owner, Use<FlurryStrikeAction>(2, 1), 2, 1, &done).Get());
    EXPECT_TRUE(world.StepUntil([&] { return done; }, 1500));
    Settle();
    EXPECT_EQ(1, log.Count(ActionScriptBase::FailedScriptText()->ToUTF8()));
    EXPECT_EQ(40, Info("X")->health);
    EXPECT_EQ(50, Info("Z")->health);

    log.Clear();
    done = false;
    owner->StartCoroutine(Perform(owner, Use<MarkTargetsAction>(2, 1), 2, 1, &done).Get());
    EXPECT_TRUE(world.StepUntil([&] { return done; }, 1500));
    EXPECT_EQ(1, log.Count(ActionScriptBase::FailedScriptText()->ToUTF8()));
    EXPECT_EQ(nullptr, Unit("X")->GetComponent<TargetMarkEffect>());
    EXPECT_EQ(nullptr, Unit("Z")->GetComponent<TargetMarkEffect>());
}
} // namespace
} // namespace Game
