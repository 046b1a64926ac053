#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/actions/AfflictStrikeAction.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/DoubleBeatStrikeAction.h"
#include "managed/game/actions/EngulfStrikeAction.h"
#include "managed/game/actions/FixedDamageBurstAction.h"
#include "managed/game/actions/FrameSyncedStrikeAction.h"
#include "managed/game/actions/LightStrikeAction.h"
#include "managed/game/actions/MarkedCleaveAction.h"
#include "managed/game/actions/MarkedSweepAction.h"
#include "managed/game/actions/SlamStrikeAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/BossFamilyFixture.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

// The frame of the first line holding the text; -1 when none does.
int32_t FrameOf(const Lines& lines, const std::string& text)
{
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return std::stoi(line.substr(0, line.find(' ')));
    return -1;
}
size_t IndexOf(const Lines& lines, const std::string& text)
{
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i].find(text) != std::string::npos)
            return i;
    return lines.size();
}

class StrikeCleaveBurst : public StrikeFamily
{
protected:
    void TearDown() override { ExpectConsistentBoard(*this); }
    explicit StrikeCleaveBurst(std::vector<std::string> rows = {"@X...", ".....", "....."})
        : StrikeFamily(std::move(rows))
    {
        AddBossPoses(atlas);
    }
};

class MarkedSweep : public StrikeCleaveBurst
{
protected:
    MarkedSweep() : StrikeCleaveBurst({"@X.Y.", ".....", "....."})
    {
        // A roster member without bonuses.
        auto* memberObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Member"));
        TeamMember* member = memberObject->AddComponent<TeamMember>();
        member->actor = memberObject->AddComponent<ActorDefinition>();
        member->actor->stats = pravix::NewObject<StatBlock>();
        member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
        owner->member = member;
        owner->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        auto* companion = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Basic [sweep companion]"))
                              ->AddComponent<BasicStrikeAction>();
        companion->power = 0.5f;
        owner->actions->Add(companion);
        Targets({{1, 0}, {3, 0}});
        for (const char* unit : {"X", "Y"})
            Info(unit)->maxHealth = Info(unit)->health = 1000;
    }
};

// Roll 10, companion 0.5, distance 3: 10 + 3 × 5 on every marked cell, the bonus 15 shown for each.
TEST_F(MarkedSweep, TheCompanionAddsDistanceTimesItsShareBeyondOneCell)
{
    auto* sweep = Use<MarkedSweepAction>(3, 0);
    sweep->power = 1.0f;
    Lines lines = Transcript(sweep);
    EXPECT_TRUE(Has(lines, "hit X 25"));
    EXPECT_TRUE(Has(lines, "hit Y 25"));
    EXPECT_TRUE(Has(lines, "bonus 15 shown"));

    Settle();
    Unit("X")->PlaceOnCell(1, 0);
    owner->targetCells->Clear();
    Targets({{1, 0}});
    sweep->targetCell = TessalyEngine::Vector2(1, 0);
    lines = Transcript(sweep);
    EXPECT_TRUE(Has(lines, "hit X 10"));
    EXPECT_FALSE(Has(lines, "bonus")) << "no bonus a cell away";
}

class FixedBurst : public StrikeCleaveBurst
{
protected:
    FixedBurst() : StrikeCleaveBurst({"@XY", "Z.."}) { Targets({{1, 0}, {2, 0}, {0, 1}}); }
};

TEST_F(FixedBurst, EachMarkedUnitTakesFiveToNineAfterThePreviousHitResolved)
{
    for (int32_t round = 0; round < 5; round++)
    {
        const Lines lines = Transcript(Use<FixedDamageBurstAction>(1, 0));
        for (const char* unit : {"X", "Y", "Z"})
        {
            const int32_t taken = 50 - Info(unit)->health;
            EXPECT_GE(taken, 5) << unit;
            EXPECT_LE(taken, 9) << unit;
            Info(unit)->health = 50;
        }
        EXPECT_LT(IndexOf(lines, "health X"), IndexOf(lines, "hit Y"));
        EXPECT_LT(IndexOf(lines, "health Y"), IndexOf(lines, "hit Z"));
        EXPECT_LT(IndexOf(lines, "hit Z"), lines.size());
    }
}

TEST_F(StrikeCleaveBurst, AMissedSlamOnlyNudgesTheTarget)
{
    auto* slam = Use<SlamStrikeAction>(1, 0);
    slam->dodged = true;
    const Lines lines = Transcript(slam);
    Settle();
    EXPECT_TRUE(Has(lines, "evade X"));
    EXPECT_FALSE(Has(lines, "hit X"));
    EXPECT_FALSE(Has(lines, "knock-back"));
    EXPECT_EQ(50, Info("X")->health);
    EXPECT_EQ(1, Unit("X")->cellX);
}

TEST_F(StrikeCleaveBurst, TheEngulfedTargetIsHiddenForOnePointTwoSecondsBeforeTheDamage)
{
    auto* engulf = Use<EngulfStrikeAction>(1, 0);
    ASSERT_TRUE(Run(engulf));
    const Lines lines = this->lines;
    const int32_t hidden = FrameOf(lines, "hide X");
    const int32_t shown = FrameOf(lines, "show X");
    ASSERT_GE(hidden, 0);
    EXPECT_NEAR(60, shown - hidden, 1) << "1.2 s at 50 frames a second";
    EXPECT_GT(FrameOf(lines, "health X 40"), shown);
    EXPECT_LT(IndexOf(lines, "show X"), IndexOf(lines, "hit X 10"));
    EXPECT_TRUE(Unit("X")->GetGameObject()->GetActiveSelf()) << "shown again at the end";
    auto* affliction = Unit("X")->GetComponent<StrikeAffliction>();
    ASSERT_NE(nullptr, affliction);
    EXPECT_EQ(2, affliction->damagePerTurn);
    EXPECT_EQ(2, affliction->turnsLeft);
}

// Each action through its whole use leaves every unit on its own cell.
class StrikeCleaveBurstBattle : public MarkedSweep
{
};

TEST_F(StrikeCleaveBurstBattle, EveryActionUsedWholeKeepsTheBoardConsistent)
{
    using Make = std::function<ActionScriptBase*()>;
    const std::vector<std::pair<const char*, Make>> actions = {
        {"sweep", [&] { return Use<MarkedSweepAction>(1, 0); }},
        {"cleave", [&] { return Use<MarkedCleaveAction>(1, 0); }},
        {"slam", [&] { return Use<SlamStrikeAction>(1, 0); }},
        {"double beat", [&] { return Use<DoubleBeatStrikeAction>(1, 0); }},
        {"afflict", [&] { return Use<AfflictStrikeAction>(1, 0); }},
        {"burst", [&] { return Use<FixedDamageBurstAction>(1, 0); }},
        {"frame synced", [&] { return Use<FrameSyncedStrikeAction>(1, 0); }},
        {"engulf", [&] { return Use<EngulfStrikeAction>(1, 0); }},
        {"light", [&] { return Use<LightStrikeAction>(1, 0); }},
    };
    LogCapture log;
    for (const auto& [what, make] : actions)
    {
        owner->targetCells->Clear();
        for (const char* unit : {"X", "Y"})
            owner->targetCells->Add(TessalyEngine::Vector2(Unit(unit)->cellX, Unit(unit)->cellY));
        ActionScriptBase* action = make();
        action->targetCell = (*owner->targetCells)[0];
        ASSERT_TRUE(PerformWhole(*this, action)) << what;
        EXPECT_EQ(0, log.Count(ActionScriptBase::FailedScriptText()->ToUTF8())) << what;
        log.Clear();
        const Lines dump = Dump(5, 3);
        EXPECT_EQ(3u, dump.size()) << what << ": " << dump.back();
    }
}
} // namespace
} // namespace Game
