#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/FactorAfflictAction.h"
#include "managed/game/actions/FactorMendAction.h"
#include "managed/game/actions/HeavyKnockbackAction.h"
#include "managed/game/actions/IdleAction.h"
#include "managed/game/actions/KnockbackStrikeAction.h"
#include "managed/game/actions/PlainShotAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/VoicedKnockbackAction.h"
#include "managed/game/actions/tests/BossFamilyFixture.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

class BossStrikeSupport : public StrikeFamily
{
protected:
    void TearDown() override { ExpectConsistentBoard(*this); }
    BossStrikeSupport() : StrikeFamily({"@X....", "a....."}) { AddBossPoses(atlas); }

    // The strikes roll exactly the amount.
    void RollsOf(int32_t amount)
    {
        owner->attackValue = amount;
        owner->attackValueB = amount + 1;
    }
};

TEST_F(BossStrikeSupport, ADodgedKnockbackStrikeOnlyNudgesTheTarget)
{
    auto* strike = Use<KnockbackStrikeAction>(1, 0);
    strike->dodged = true;
    const Lines dodged = {
        "0 animation attack then idle",
        "0 sound knockback_strike 0.7 after 0.35",
        "0 wait for frame 6",
        "31 evade X",
        "57 wait for the animation's end",
        "115 end",
    };
    EXPECT_EQ(dodged, Transcript(strike));
    Settle();
    EXPECT_EQ(50, Info("X")->health);
    EXPECT_EQ(1, Unit("X")->cellX);

    strike->dodged = false;
    const Lines hit = Transcript(strike);
    EXPECT_TRUE(Has(hit, "hit X 10"));
    EXPECT_TRUE(Has(hit, "knock-back X 2"));
    EXPECT_EQ(40, Info("X")->health);
    EXPECT_EQ(3, Unit("X")->cellX);
}

// The heavy strikes never test the dodge; the voiced one ends with the computer no longer favouring it.
TEST_F(BossStrikeSupport, HeavyAndVoicedKnockbacksStrikeADodgingTarget)
{
    auto* ai = owner->GetGameObject()->AddComponent<UnitAI>();
    auto* voiced = Use<VoicedKnockbackAction>(1, 0);
    auto* heavy = Use<HeavyKnockbackAction>(1, 0);
    // Weights go by the action's object's name: another object's action keeps its weight.
    auto* kept = pravix::NewObject<AiActionWeight>();
    kept->action =
        pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Other"))->AddComponent<VoicedKnockbackAction>();
    kept->weight = 0.7f;
    auto* cleared = pravix::NewObject<AiActionWeight>();
    cleared->action = voiced;
    cleared->weight = 0.9f;
    ai->actionWeights = pravix::Array<pravix::Ref<AiActionWeight>>::New(1);
    (*ai->actionWeights)[0] = cleared;
    ai->extraWeights = pravix::NewObject<pravix::List<pravix::Ref<AiActionWeight>>>();
    ai->extraWeights->Add(kept);

    // A dodging target takes the hit; the push itself leaves a dodging unit standing.
    heavy->dodged = true;
    EXPECT_FALSE(Has(Transcript(heavy), "evade"));
    Settle();
    EXPECT_EQ(40, Info("X")->health);

    voiced->dodged = true;
    const Lines lines = Transcript(voiced);
    Settle();
    EXPECT_TRUE(Has(lines, "hit X 10")) << "the voiced strike ignores the dodge";
    EXPECT_FALSE(Has(lines, "evade"));
    EXPECT_EQ(30, Info("X")->health);
    EXPECT_EQ(0, (*ai->actionWeights)[0]->weight);
    EXPECT_EQ(0.7f, (*ai->extraWeights)[0]->weight);
}

TEST_F(BossStrikeSupport, ACriticalBasicStrikeDoublesItsRollAndThePlainShotNever)
{
    RollsOf(7);
    auto* basic = Use<BasicStrikeAction>(1, 0);
    basic->critical = true;
    EXPECT_TRUE(Has(Transcript(basic), "hit X 14"));
    auto* shot = Use<PlainShotAction>(1, 0);
    shot->critical = true;
    EXPECT_TRUE(Has(Transcript(shot), "hit X 7"));
    Settle();
    EXPECT_EQ(50 - 14 - 7, Info("X")->health);
}

// -(35 × 0.3) = -10.5 heals 10, on either side.
TEST_F(BossStrikeSupport, TheMendHealsAShareOfMaximumHealthOnEitherSide)
{
    for (const char* healed : {"X", "a"})
    {
        Info(healed)->maxHealth = 35;
        Info(healed)->health = 20;
        const Lines lines = Transcript(Use<FactorMendAction>(healed[0] == 'X' ? 1 : 0, healed[0] == 'X' ? 0 : 1));
        EXPECT_TRUE(Has(lines, std::string("hit ") + healed + " -10")) << healed;
        EXPECT_EQ(30, Info(healed)->health) << healed;
    }
}

TEST_F(BossStrikeSupport, TheAfflictionLandsWithoutAHitOrADodgeTest)
{
    auto* afflict = Use<FactorAfflictAction>(1, 0);
    afflict->dodged = true;
    const Lines lines = Transcript(afflict);
    EXPECT_FALSE(Has(lines, "hit "));
    EXPECT_TRUE(Has(lines, "effect FactorAffliction on X group 0 for 2 harmful"));
    auto* effect = Unit("X")->GetComponent<FactorAffliction>();
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ(0.3f, effect->powerScale);
    EXPECT_EQ(2, effect->turnsLeft);
    EXPECT_EQ(50, Info("X")->health);
}

TEST_F(BossStrikeSupport, TheIdleActionEndsAtOnce)
{
    EXPECT_EQ(Lines{"0 end"}, Transcript(Use<IdleAction>(1, 0)));
}

// Each action through its whole use leaves every unit on its own cell.
TEST_F(BossStrikeSupport, EveryActionUsedWholeKeepsTheBoardConsistent)
{
    using Make = std::function<ActionScriptBase*()>;
    const std::vector<std::pair<const char*, Make>> actions = {
        {"knockback", [&] { return Use<KnockbackStrikeAction>(1, 0); }},
        {"basic", [&] { return Use<BasicStrikeAction>(1, 0); }},
        {"heavy", [&] { return Use<HeavyKnockbackAction>(1, 0); }},
        {"voiced", [&] { return Use<VoicedKnockbackAction>(1, 0); }},
        {"shot", [&] { return Use<PlainShotAction>(1, 0); }},
        {"afflict", [&] { return Use<FactorAfflictAction>(1, 0); }},
        {"mend", [&] { return Use<FactorMendAction>(0, 1); }},
        {"idle", [&] { return Use<IdleAction>(1, 0); }},
    };
    Info("X")->maxHealth = Info("X")->health = 100000;
    LogCapture log;
    for (const auto& [what, make] : actions)
    {
        Unit("X")->PlaceOnCell(1, 0);
        ASSERT_TRUE(PerformWhole(*this, make())) << what;
        EXPECT_EQ(0, log.Count(ActionScriptBase::FailedScriptText()->ToUTF8())) << what;
        log.Clear();
        EXPECT_EQ(2u, Dump(6, 2).size()) << what << ": " << Dump(6, 2).back();
    }
}
} // namespace
} // namespace Game
