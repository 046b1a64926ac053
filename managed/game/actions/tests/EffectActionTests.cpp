#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "managed/game/actions/AfflictAction.h"
#include "managed/game/actions/BriefAfflictAction.h"
#include "managed/game/actions/DispelAction.h"
#include "managed/game/actions/GrantTargetEffectAction.h"
#include "managed/game/actions/LingeringAfflictAction.h"
#include "managed/game/actions/PowerUpPrimaryAction.h"
#include "managed/game/actions/PowerUpSecondaryAction.h"
#include "managed/game/actions/RallyAction.h"
#include "managed/game/actions/SelfEmpowerAction.h"
#include "managed/game/actions/StanceAction.h"
#include "managed/game/actions/StanceToggleStrikeAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/SlowEndEffect.h"
#include "managed/game/actions/tests/SupportActionFixture.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;

using EffectActions = SupportActions;

TEST_F(EffectActions, RallyEndsTheAfflictionAndVulnerabilityThenGivesItsPair)
{
    ActionResolver* own = actor->GetInfo();
    auto* afflicted = GameGenerics::ForwardCallTrue<TimedEffectA>(own, 1, 3);
    auto* vulnerable = GameGenerics::ForwardCallTrue<VulnerableEffect>(own, 1, 3);
    world.Step();
    RunScript(Use<RallyAction>());
    EXPECT_FALSE(Object::IsAlive(afflicted));
    EXPECT_FALSE(Object::IsAlive(vulnerable));
    auto* gain = actor->GetComponent<TimedEffectB>();
    auto* price = actor->GetComponent<TimedEffectC>();
    ASSERT_NE(nullptr, gain);
    ASSERT_NE(nullptr, price);
    EXPECT_FLOAT_EQ(0.3f, gain->factor);
    EXPECT_FLOAT_EQ(0.3f, price->powerScale);
    EXPECT_FALSE(gain->isHarmful);
    EXPECT_TRUE(price->isHarmful);
    for (UnitEffectBase* effect : {static_cast<UnitEffectBase*>(gain), static_cast<UnitEffectBase*>(price)})
    {
        EXPECT_EQ(0, effect->tickPhase);
        EXPECT_EQ(3, effect->turnsLeft);
    }
}

// The afflictions carry the owner's group, and the lingering one lasts extraTurns + 2.
TEST_F(EffectActions, AfflictionsRecordTheOwnersGroup)
{
    for (int32_t group : {0, 1})
    {
        actor->GetInfo()->group = group;
        auto* afflict = UseOn<AfflictAction>(3, 3);
        RunScript(afflict);
        auto* lingering = UseOn<LingeringAfflictAction>(3, 3);
        RunScript(lingering);
        auto* weakened = UnitAt(3, 3)->GetComponent<TimedEffectC>();
        auto* slowed = UnitAt(3, 3)->GetComponent<TimedEffectD>();
        ASSERT_NE(nullptr, weakened);
        ASSERT_NE(nullptr, slowed);
        EXPECT_EQ(group, weakened->tickPhase);
        EXPECT_EQ(group, slowed->tickPhase);
        EXPECT_FLOAT_EQ(0.2f, weakened->powerScale);
        EXPECT_EQ(3, weakened->turnsLeft);
        EXPECT_EQ(4, slowed->turnsLeft);
        EXPECT_TRUE(weakened->isHarmful && slowed->isHarmful);
        Object::DestroyImmediate(weakened);
        Object::DestroyImmediate(slowed);
        Object::DestroyImmediate(afflict);
        Object::DestroyImmediate(lingering);
    }
}

TEST_F(EffectActions, DispelEndsEachEffectInArrayOrderOneAfterAnother)
{
    ActionResolver* target = InfoAt(3, 3);
    for (bool harmful : {true, false, true})
        target->AddEffect<SlowEndEffect>(1, 3, harmful);
    world.Step();
    pravix::Ref<pravix::Array<pravix::Ref<UnitEffectBase>>> order =
        target->CollectComponentsInChildren<UnitEffectBase>();
    SlowEndEffect::Spans().clear();
    RunScript(UseOn<DispelAction>(3, 3));
    ASSERT_EQ(3u, SlowEndEffect::Spans().size());
    for (int32_t i = 0; i < 3; i++)
    {
        EXPECT_EQ((*order)[i].Get(), SlowEndEffect::Spans()[i].effect);
        if (i > 0)
        {
            EXPECT_LE(SlowEndEffect::Spans()[i - 1].finished, SlowEndEffect::Spans()[i].started);
        }
    }
    EXPECT_EQ(0, target->CollectComponentsInChildren<UnitEffectBase>()->Length());
}

TEST_F(EffectActions, StanceAddsItsLongEffectAndLeavesTheViewLooping)
{
    auto* stance = Use<StanceAction>();
    ended = false;
    stance->StartCoroutine(Wait(stance->MakeStanceRoutine()).Get());
    ASSERT_TRUE(world.StepUntil([&] { return ended; }, 600));
    auto* effect = actor->GetComponent<TimedEffectE>();
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ(50, effect->turnsLeft);
    EXPECT_EQ(20, effect->amount);
    EXPECT_EQ(0, effect->tickPhase);
    EXPECT_FALSE(effect->isHarmful);
    EXPECT_TRUE(effect->countsDown);
    world.Step(60);
    EXPECT_TRUE(actor->view->currentAnimation->Equals(StanceAction::StanceAnimation()));
    EXPECT_TRUE(actor->view->animation->GetLoop());
    EXPECT_TRUE(actor->view->animation->Running());
}
// Who gets what: the value recorded, the turns and the harm, for the effects given to the owner or the ally.
TEST_F(EffectActions, GivenEffectsCarryTheirValueTurnsAndHarm)
{
    actor->GetInfo()->group = 1;
    InfoAt(3, 3)->group = 1;
    RunScript(Use<SelfEmpowerAction>());
    auto* empowered = actor->GetComponent<TimedEffectH>();
    ASSERT_NE(nullptr, empowered);
    EXPECT_EQ(1, empowered->tickPhase);
    EXPECT_FLOAT_EQ(1.0f, empowered->factor);
    Object::DestroyImmediate(empowered);
    actor->GetInfo()->group = 0;
    RunScript(Use<SelfEmpowerAction>());
    EXPECT_EQ(1, actor->GetComponent<TimedEffectH>()->tickPhase) << "1 whatever the owner's group";

    RunScript(UseOn<GrantTargetEffectAction>(3, 3));
    RunScript(UseOn<BriefAfflictAction>(6, 4));
    auto* granted = UnitAt(3, 3)->GetComponent<TimedEffectH>();
    auto* afflicted = UnitAt(6, 4)->GetComponent<TimedEffectC>();
    ASSERT_NE(nullptr, granted);
    ASSERT_NE(nullptr, afflicted);
    EXPECT_EQ(0, granted->tickPhase);
    EXPECT_EQ(3, granted->turnsLeft);
    EXPECT_FLOAT_EQ(0.3f, granted->factor);
    EXPECT_FALSE(granted->isHarmful);
    EXPECT_EQ(1, afflicted->turnsLeft);
    EXPECT_FLOAT_EQ(0.5f, afflicted->powerScale);
    EXPECT_TRUE(afflicted->isHarmful);
}

// The factor goes to the power-up the owner already carried, not to the one just attached.
TEST_F(EffectActions, PowerUpSetsTheFactorOnTheCarriedPowerUp)
{
    auto* carried = actor->GetInfo()->AddEffect<TimedEffectN>(0, 2, false);
    world.Step();
    RunScript(Use<PowerUpPrimaryAction>());
    pravix::Ref<pravix::Array<pravix::Ref<TimedEffectI>>> powerUps =
        actor->GetGameObject()->CollectComponentsInChildren<TimedEffectI>();
    ASSERT_EQ(2, powerUps->Length());
    EXPECT_EQ(carried, (*powerUps)[0].Get());
    EXPECT_FLOAT_EQ(2.0f, carried->factor);
    EXPECT_FLOAT_EQ(0.0f, (*powerUps)[1]->factor);
    EXPECT_EQ(1, (*powerUps)[1]->turnsLeft);
    EXPECT_FALSE((*powerUps)[1]->isHarmful);

    RunScript(Use<PowerUpSecondaryAction>());
    EXPECT_EQ(3, actor->GetGameObject()->CollectComponentsInChildren<TimedEffectI>()->Length());
}

class StanceToggle : public EffectActions
{
protected:
    StanceToggle()
    {
        ai = actor->GetGameObject()->AddComponent<UnitAI>();
        ai->actionWeights = pravix::Array<pravix::Ref<AiActionWeight>>::New(1);
        (*ai->actionWeights)[0] = pravix::NewObject<AiActionWeight>();
        (*ai->actionWeights)[0]->weight = 0.4f;
        ai->usePreferredAction = true;
        actor->attackValue = 10;
        actor->attackValueB = 11;
        toggle = UseOn<StanceToggleStrikeAction>(6, 4);
        toggle->cooldown = 3;
        world.Step();
    }

    void ExpectStance(bool on)
    {
        EXPECT_EQ(on, actor->GetComponent<TimedEffectJ>() != nullptr);
        EXPECT_FLOAT_EQ(on ? 1.0f : 0.4f, (*ai->actionWeights)[0]->weight);
        EXPECT_EQ(!on, ai->usePreferredAction);
    }

    pravix::Ref<UnitAI> ai;
    pravix::Ref<StanceToggleStrikeAction> toggle;
};

TEST_F(StanceToggle, EntersThenLeavesWithAStrikeAndAKnockback)
{
    RunScript(toggle);
    ExpectStance(true);
    auto* stance = actor->GetComponent<TimedEffectK>();
    EXPECT_EQ(800, stance->threshold);
    EXPECT_FALSE(stance->countsDown) << "permanent";
    EXPECT_EQ(0, toggle->cooldown);
    EXPECT_EQ(50, InfoAt(6, 4)->health) << "no damage on entering";

    GridUnit* foe = UnitAt(6, 4);
    RunScript(toggle);
    ExpectStance(false);
    EXPECT_EQ(40, foe->GetInfo()->health);
    EXPECT_EQ(7, foe->cellX) << "knocked back one cell";
    EXPECT_EQ(foe, UnitAt(7, 4));
    EXPECT_EQ(nullptr, UnitAt(6, 4));
}

// A dispel ending the stance gives the computer its weight and opening back, so that the next stance saves
// the true weight and not the forced one.
TEST_F(StanceToggle, ADispelEndingTheStanceRestoresTheComputersChoice)
{
    RunScript(toggle);
    ExpectStance(true);
    RunScript(UseOn<DispelAction>(4, 4));
    world.Step();
    ExpectStance(false);

    RunScript(toggle);
    ExpectStance(true);
    EXPECT_FLOAT_EQ(0.4f, toggle->savedWeight);
    RunScript(toggle);
    ExpectStance(false);
}
// A unit led by rules, or by the player, has no action table to force: the stance still comes and goes, and
// the computer's opening is left as it was.
TEST_F(EffectActions, StanceToggleOfAUnitWithoutAnActionTableEntersAndLeaves)
{
    UnitAI* ai = actor->GetGameObject()->AddComponent<UnitAI>();
    ai->usePreferredAction = true;
    actor->attackValue = 10;
    actor->attackValueB = 11;
    auto* toggle = UseOn<StanceToggleStrikeAction>(6, 4);
    world.Step();
    LogCapture log;
    RunScript(toggle);
    EXPECT_NE(nullptr, actor->GetComponent<TimedEffectJ>());
    EXPECT_TRUE(ai->usePreferredAction);
    GridUnit* foe = UnitAt(6, 4);
    RunScript(toggle);
    EXPECT_EQ(nullptr, actor->GetComponent<TimedEffectJ>());
    EXPECT_EQ(40, foe->GetInfo()->health);
    EXPECT_EQ(foe, UnitAt(7, 4));
    EXPECT_TRUE(ai->usePreferredAction);
    for (const LogCapture::Entry& entry : log.Entries())
        EXPECT_EQ(std::string::npos, entry.message.find("Exception")) << entry.message;
}

// A member has no computer player whose choice the stance steers: it still takes the stance and leaves it with
// its strike, both uses ending.
TEST_F(EffectActions, AMemberTogglesTheStanceWithoutAComputerPlayer)
{
    actor->attackValue = 10;
    actor->attackValueB = 11;
    auto* toggle = UseOn<StanceToggleStrikeAction>(6, 4);
    world.Step();
    RunScript(toggle);
    EXPECT_NE(nullptr, actor->GetComponent<TimedEffectJ>());

    GridUnit* foe = UnitAt(6, 4);
    RunScript(toggle);
    EXPECT_EQ(nullptr, actor->GetComponent<TimedEffectJ>());
    EXPECT_EQ(40, foe->GetInfo()->health);
    EXPECT_EQ(7, foe->cellX) << "knocked back one cell";
}
} // namespace
} // namespace Game
