#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/actions/AreaAfflictAction.h"
#include "managed/game/actions/AreaFactorAfflictAction.h"
#include "managed/game/actions/AreaKnockbackAction.h"
#include "managed/game/actions/ChargeReleaseAction.h"
#include "managed/game/actions/LineAfflictAction.h"
#include "managed/game/actions/LineStrikeAction.h"
#include "managed/game/actions/LongLineAfflictAction.h"
#include "managed/game/actions/SurroundedSlamAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/BossFamilyFixture.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

struct LineCase
{
    const char* what;
    std::vector<std::string> rows;
    float targetX;
    float range;
    bool blockTarget;
    Lines expected;
};

class BossLine : public StrikeFamily, public testing::WithParamInterface<LineCase>
{
protected:
    void TearDown() override { ExpectConsistentBoard(*this); }
    BossLine() : StrikeFamily(GetParam().rows) { AddBossPoses(atlas); }
};

TEST_P(BossLine, StrikesTheFoesOfItsLine)
{
    const LineCase& c = GetParam();
    if (c.blockTarget)
        CellAt(c.targetX, 0)->kind = GridCell::kBlocked;
    auto* line = Use<LineStrikeAction>(c.targetX, 0);
    line->range = c.range;
    EXPECT_EQ(c.expected, StepsOf(Transcript(line), {"line cell ", "hit "}));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, BossLine,
    testing::Values(
        // A target two cells away: steps of two, the unit between never struck, the empty cell passed.
        LineCase{"two apart",
                 {"@.X.YZ.Q"},
                 2,
                 3,
                 false,
                 {"line cell 2,0", "hit X 10", "line cell 4,0", "hit Y 10", "line cell 6,0"}},
        // Nothing beyond the blocked cell, an ally passed without a hit.
        LineCase{"blocked", {"@Xa.#Y"}, 1, 6, false, {"line cell 1,0", "hit X 10", "line cell 2,0", "line cell 3,0"}},
        // The board's edge ends the line too.
        LineCase{"edge", {"@XY"}, 1, 6, false, {"line cell 1,0", "hit X 10", "line cell 2,0", "hit Y 10"}},
        LineCase{"short range", {"@XY"}, 1, 0.5f, false, {"line cell 1,0", "hit X 10"}},
        // The target cell is in the line whatever its kind; a cell not held is struck at no one.
        LineCase{"blocked target", {"@XY"}, 1, 1, true, {"line cell 1,0", "line cell 2,0", "hit Y 10"}}),
    [](const testing::TestParamInfo<LineCase>& info)
    {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

class BossLineArea : public StrikeFamily
{
protected:
    void TearDown() override { ExpectConsistentBoard(*this); }
    explicit BossLineArea(std::vector<std::string> rows) : StrikeFamily(std::move(rows))
    {
        AddBossPoses(atlas);
        Info("Owner")->group = 1;
    }
};

class BossLineAfflict : public BossLineArea
{
protected:
    BossLineAfflict() : BossLineArea({"@A..x"}) {}
};

TEST_F(BossLineAfflict, AfflictsTheFoesItStrikesAndPassesAnAllyForAHundredthOfASecond)
{
    auto* line = Use<LineAfflictAction>(1, 0);
    line->range = 3;
    const Lines lines = Transcript(line);
    EXPECT_EQ((Lines{"line cell 1,0", "line cell 2,0", "line cell 3,0", "line cell 4,0", "hit x 10"}),
              StepsOf(lines, {"line cell ", "hit "}));
    EXPECT_TRUE(Has(lines, "effect LineAffliction on x group 1 for 2 harmful"));
    EXPECT_EQ(nullptr, Unit("A")->GetComponent<LineAffliction>());
}

class SurroundedSlam : public BossLineArea
{
protected:
    SurroundedSlam() : BossLineArea({".....", ".a@b.", "....c"}) {}
};

TEST_F(SurroundedSlam, TwoNeighboursTakeTheMarkingStrikeAndThreeDiagonalsIncludedTheSlam)
{
    auto* slam = Use<SurroundedSlamAction>(1, 1);
    Lines lines = Transcript(slam);
    Settle();
    EXPECT_TRUE(Has(lines, "reaction line 121"));
    EXPECT_TRUE(Has(lines, "hit a 10"));
    EXPECT_FALSE(Has(lines, "hit b"));
    auto* mark = Unit("a")->GetComponent<SlamMark>();
    ASSERT_NE(nullptr, mark);
    EXPECT_EQ(50.0f, mark->value);
    EXPECT_EQ(3, mark->turnsLeft);
    EXPECT_EQ(nullptr, Unit("Owner")->GetComponent<SlamSelfEffect>());

    Unit("a")->PlaceOnCell(1, 1);
    Unit("b")->PlaceOnCell(3, 1);
    // A third party unit steps onto a diagonal.
    Unit("c")->PlaceOnCell(3, 2);
    lines = Transcript(Use<SurroundedSlamAction>(1, 1));
    Settle();
    EXPECT_TRUE(Has(lines, "reaction line 122"));
    for (const char* unit : {"a", "b", "c"})
    {
        EXPECT_TRUE(Has(lines, std::string("hit ") + unit + " 10")) << unit;
        auto* hobble = Unit(unit)->GetComponent<SlamHobble>();
        ASSERT_NE(nullptr, hobble) << unit;
        EXPECT_EQ(2, hobble->movePenalty) << unit;
    }
    auto* self = Unit("Owner")->GetComponent<SlamSelfEffect>();
    ASSERT_NE(nullptr, self);
    EXPECT_EQ(0.5f, self->factor);
    EXPECT_FALSE(self->isHarmful);
}

class ChargeRelease : public BossLineArea
{
protected:
    ChargeRelease() : BossLineArea({"a...", ".@.X", "...b"})
    {
        ai = owner->GetGameObject()->AddComponent<UnitAI>();
        ai->actionWeights = pravix::Array<pravix::Ref<AiActionWeight>>::New(2);
        ai->extraWeights = pravix::NewObject<pravix::List<pravix::Ref<AiActionWeight>>>();
        for (int32_t i = 0; i < 2; i++)
            (*ai->actionWeights)[i] = pravix::NewObject<AiActionWeight>();
        ai->extraWeights->Add(pravix::NewObject<AiActionWeight>());
        for (const char* unit : {"a", "Owner", "X", "b"})
            Info(unit)->maxHealth = Info(unit)->health = 1000;
    }
    UnitAI* ai = nullptr;
};

TEST_F(ChargeRelease, TheChargeLastsUntilTheReleaseStrikesEveryUnitInTurnOrder)
{
    auto* action = Use<ChargeReleaseAction>(0, 0);
    Lines lines = Transcript(action);
    EXPECT_FALSE(Has(lines, "hit "));
    auto* charge = Unit("Owner")->GetComponent<ReleaseCharge>();
    ASSERT_NE(nullptr, charge);
    EXPECT_EQ(800, charge->amount);
    EXPECT_FALSE(charge->countsDown);
    EXPECT_EQ(1.0f, (*ai->actionWeights)[1]->weight);
    EXPECT_EQ(0.0f, (*ai->actionWeights)[0]->weight);
    EXPECT_EQ(1.0f, (*ai->extraWeights)[0]->weight);

    lines = Transcript(action);
    Settle();
    EXPECT_EQ(nullptr, Unit("Owner")->GetComponent<ReleaseCharge>());
    const Lines order = StepsOf(lines, {"pan to ", "hit "});
    const Lines expected = {"pan to a", "hit a 10", "pan to Owner", "hit Owner 10",
                            "pan to X", "hit X 10", "pan to b",     "hit b 10"};
    EXPECT_EQ(expected, order);
    for (const char* unit : {"a", "Owner", "X", "b"})
        EXPECT_EQ(990, Info(unit)->health) << unit << ": the charge's defence is gone before the blast";
    EXPECT_EQ(0.0f, (*ai->actionWeights)[1]->weight);
    EXPECT_EQ(0.0f, (*ai->extraWeights)[0]->weight);
}

// Each action through its whole use on units too sturdy to fall leaves every unit on its own cell.
class BossLineAreaBattle : public BossLineArea
{
protected:
    BossLineAreaBattle()
        : BossLineArea({".........", ".........", "...a.b...", "....@c.d.", "...e.....", ".........", "........."})
    {
        for (const char* unit : {"a", "b", "c", "d", "e"})
            Info(unit)->maxHealth = Info(unit)->health = 100000;
    }
};

TEST_F(BossLineAreaBattle, EveryActionUsedWholeKeepsTheBoardConsistent)
{
    using Make = std::function<ActionScriptBase*()>;
    const std::vector<std::pair<const char*, Make>> actions = {
        {"line", [&] { return Use<LineStrikeAction>(0, 0); }},
        {"line afflict", [&] { return Use<LineAfflictAction>(0, 0); }},
        {"long line", [&] { return Use<LongLineAfflictAction>(0, 0); }},
        {"area knockback", [&] { return Use<AreaKnockbackAction>(0, 0); }},
        {"area afflict", [&] { return Use<AreaAfflictAction>(0, 0); }},
        {"area factor", [&] { return Use<AreaFactorAfflictAction>(0, 0); }},
        {"slam", [&] { return Use<SurroundedSlamAction>(0, 0); }},
        {"charge", [&] { return Use<ChargeReleaseAction>(0, 0); }},
        {"release", [&] { return Use<ChargeReleaseAction>(0, 0); }},
    };
    LogCapture log;
    for (const auto& [what, make] : actions)
    {
        // Every party unit marked, the first aimed at.
        owner->targetCells->Clear();
        for (const char* unit : {"a", "b", "c", "d", "e"})
            owner->targetCells->Add(TessalyEngine::Vector2(Unit(unit)->cellX, Unit(unit)->cellY));
        ActionScriptBase* action = make();
        action->targetCell = (*owner->targetCells)[0];
        action->range = 3;
        ASSERT_TRUE(PerformWhole(*this, action)) << what;
        EXPECT_EQ(0, log.Count(ActionScriptBase::FailedScriptText()->ToUTF8())) << what;
        log.Clear();
        const Lines dump = Dump(9, 7);
        EXPECT_EQ(7u, dump.size()) << what << ": " << dump.back();
    }
}
} // namespace
} // namespace Game
