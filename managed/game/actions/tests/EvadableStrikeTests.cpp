#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "managed/game/actions/ChargeStrikeAction.h"
#include "managed/game/actions/DrainingKnockbackAction.h"
#include "managed/game/actions/MarkingStrikeAction.h"
#include "managed/game/actions/PowerStrikeAction.h"
#include "managed/game/actions/QuickKnockbackStrikeAction.h"
#include "managed/game/actions/SimpleStrikeAction.h"
#include "managed/game/actions/SlowKnockbackStrikeAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/TwinAfflictStrikeAction.h"
#include "managed/game/actions/tests/StrikeFamilyFixture.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

class EvadableStrikes : public StrikeFamily
{
protected:
    EvadableStrikes() : StrikeFamily({"@X...."}) {}

    static bool Has(const Lines& lines, const std::string& text)
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

using Make = std::function<ActionScriptBase*(EvadableStrikes&)>;
template <class Action> Make Of()
{
    return [](EvadableStrikes& family) { return family.template Use<Action>(1, 0); };
}

// Roll 7 on a critical use: the evadable strikes and the drain double it, the power strike scales it but
// never doubles, the marking strike adds its bonus before doubling; then each pushes as far as it should.
TEST_F(EvadableStrikes, ACriticalRollOfSevenGivesEachStrikeItsAmountAndPush)
{
    struct Case
    {
        const char* action;
        Make make;
        int32_t amount;
        float cellX;
    };
    const Case cases[] = {
        {"simple", Of<SimpleStrikeAction>(), 14, 1},
        {"slow knock-back", Of<SlowKnockbackStrikeAction>(), 14, 4},
        {"quick knock-back", Of<QuickKnockbackStrikeAction>(), 14, 4},
        {"twin", Of<TwinAfflictStrikeAction>(), 14, 1},
        {"drain", Of<DrainingKnockbackAction>(), 14, 3},
        {"power", Of<PowerStrikeAction>(), 8, 1},
        {"marking", Of<MarkingStrikeAction>(), 16, 1},
    };
    owner->attackValue = 7;
    owner->attackValueB = 8;
    for (const Case& c : cases)
    {
        Unit("X")->PlaceOnCell(1, 0);
        Info("X")->health = 50;
        ActionScriptBase* used = c.make(*this);
        used->critical = true;
        const Lines lines = Transcript(used);
        Settle();
        EXPECT_TRUE(Has(lines, "hit X " + std::to_string(c.amount))) << c.action;
        EXPECT_EQ(50 - c.amount, Info("X")->health) << c.action;
        EXPECT_EQ(c.cellX, Unit("X")->cellX) << c.action;
    }
    auto* mark = Unit("X")->GetComponent<MarkingEffect>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(50, mark->movePenalty);
    EXPECT_EQ(3, mark->turnsLeft);
    EXPECT_TRUE(mark->isHarmful);
}

// A dodge leaves the evadable strikes' target untouched: no hit, push or affliction, only the nudge.
TEST_F(EvadableStrikes, ADodgedStrikeOnlyNudgesItsTarget)
{
    const std::pair<const char*, Make> cases[] = {{"simple", Of<SimpleStrikeAction>()},
                                                  {"slow knock-back", Of<SlowKnockbackStrikeAction>()},
                                                  {"quick knock-back", Of<QuickKnockbackStrikeAction>()},
                                                  {"twin", Of<TwinAfflictStrikeAction>()}};
    for (const auto& [name, make] : cases)
    {
        ActionScriptBase* used = make(*this);
        used->dodged = true;
        const Lines lines = Transcript(used);
        Settle();
        EXPECT_TRUE(Has(lines, "evade X")) << name;
        EXPECT_FALSE(Has(lines, "hit ") || Has(lines, "knock-back") || Has(lines, "effect ")) << name;
        EXPECT_EQ(50, Info("X")->health) << name;
        EXPECT_EQ(1, Unit("X")->cellX) << name;
    }
    EXPECT_EQ(nullptr, Unit("X")->GetComponent<AfflictFirstEffect>());
}

TEST_F(EvadableStrikes, ATwinAfflictionLeavesBothEffectsWithTheirSettings)
{
    const Lines expected = {
        "0 animation strike then idle",
        "0 sound attack_first 0.7 after 0.27",
        "0 sound attack_second 0.6 after 0.4",
        "0 wait for frame 7",
        "36 hit X 10",
        "37 health X 40",
        "37 effect AfflictFirstEffect on X group 0 for 1 harmful",
        "37 wait 0.2 s",
        "48 effect AfflictSecondEffect on X group 0 for 1 harmful",
        "48 wait for the animation's end",
        "115 end",
    };
    auto* twin = Use<TwinAfflictStrikeAction>(1, 0);
    twin->firstFactor = 0.25f;
    twin->effectValue = 3;
    EXPECT_EQ(expected, Transcript(twin));
    auto* first = Unit("X")->GetComponent<AfflictFirstEffect>();
    auto* second = Unit("X")->GetComponent<AfflictSecondEffect>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(0.25f, first->evasionFactor);
    EXPECT_EQ(0.3f, first->counterFactor);
    EXPECT_EQ(3, second->damagePerTurn);
    EXPECT_EQ(0, second->tickPhase);
}

TEST_F(EvadableStrikes, ADrainTakesItsAmountFromEveryActionOfTheTargetBelowZeroToo)
{
    GridUnit* drained = Unit("X");
    drained->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    for (int32_t charge : {5, 30})
    {
        auto* action = drained->GetGameObject()->AddComponent<ActionScriptBase>();
        action->charge = charge;
        drained->actions->Add(action);
    }
    const Lines lines = Transcript(Use<DrainingKnockbackAction>(1, 0));
    EXPECT_TRUE(Has(lines, "X to 3,0"));
    EXPECT_EQ(-15, (*drained->actions)[0]->charge);
    EXPECT_EQ(10, (*drained->actions)[1]->charge);
}

class ChargeStrikes : public EvadableStrikes
{
protected:
    UnitAI* Computer(float firstWeight)
    {
        UnitAI* ai = owner->GetGameObject()->AddComponent<UnitAI>();
        ai->actionWeights = pravix::Array<pravix::Ref<AiActionWeight>>::New(1);
        (*ai->actionWeights)[0] = pravix::NewObject<AiActionWeight>();
        (*ai->actionWeights)[0]->weight = firstWeight;
        ai->usePreferredAction = true;
        return ai;
    }
};

// The first use only charges: the effect stays on the unit until the release, the action is ready again and
// the computer player's first entry becomes its choice; the second ends the charge, strikes and gives the
// weight back.
TEST_F(ChargeStrikes, TheFirstUseChargesAndTheSecondReleasesTheStrike)
{
    UnitAI* ai = Computer(0.4f);
    auto* charge = Use<ChargeStrikeAction>(1, 0);
    charge->cooldown = 3;
    Lines lines = Transcript(charge);
    Settle();
    EXPECT_FALSE(Has(lines, "hit "));
    EXPECT_EQ(50, Info("X")->health);
    auto* charging = owner->GetComponent<ChargeEffect>();
    ASSERT_NE(charging, nullptr);
    EXPECT_EQ(10, charging->amountPerAlly);
    EXPECT_FALSE(charging->countsDown);
    EXPECT_EQ(0, charge->cooldown);
    EXPECT_EQ(1.0f, (*ai->actionWeights)[0]->weight);
    EXPECT_FALSE(ai->usePreferredAction);

    lines = Transcript(charge);
    Settle();
    EXPECT_TRUE(Has(lines, "end ChargeEffect"));
    EXPECT_TRUE(Has(lines, "hit X 10"));
    EXPECT_EQ(40, Info("X")->health);
    EXPECT_EQ(nullptr, owner->GetComponent<ChargeEffect>());
    EXPECT_EQ(0.4f, (*ai->actionWeights)[0]->weight);
    EXPECT_TRUE(ai->usePreferredAction);
}

// A unit without a computer player, or one without weights, charges and releases all the same.
TEST_F(ChargeStrikes, AUnitWithoutWeightsChargesAndReleasesWithoutThem)
{
    UnitAI* ai = owner->GetGameObject()->AddComponent<UnitAI>();
    for (bool withComputer : {false, true})
    {
        if (withComputer)
            ai->actionWeights = pravix::Array<pravix::Ref<AiActionWeight>>::New(0);
        Info("X")->health = 50;
        auto* charge = Use<ChargeStrikeAction>(1, 0);
        EXPECT_TRUE(Run(charge)) << withComputer;
        Settle();
        EXPECT_NE(nullptr, owner->GetComponent<ChargeEffect>()) << withComputer;
        EXPECT_TRUE(Run(charge)) << withComputer;
        Settle();
        EXPECT_EQ(40, Info("X")->health) << withComputer;
        EXPECT_EQ(nullptr, owner->GetComponent<ChargeEffect>()) << withComputer;
    }
}
} // namespace
} // namespace Game
