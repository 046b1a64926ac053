#include <gtest/gtest.h>

#include <vector>

#include "managed/game/actions/SupportActionEffects.h"
#include "managed/game/actions/TimedEffectActions.h"
#include "managed/game/actions/tests/SlowEndEffect.h"
#include "managed/game/actions/tests/SupportActionFixture.h"
#include "managed/game/core/GameGenerics.h"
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
    auto* afflicted = GameGenerics::ForwardCallTrue<SupportEffects::TimedEffectA>(own, 1, 3);
    auto* vulnerable = GameGenerics::ForwardCallTrue<SupportEffects::Vulnerable>(own, 1, 3);
    world.Step();
    RunScript(Use<RallyAction>());
    EXPECT_FALSE(Object::IsAlive(afflicted));
    EXPECT_FALSE(Object::IsAlive(vulnerable));
    auto* gain = actor->GetComponent<SupportEffects::TimedEffectB>();
    auto* price = actor->GetComponent<SupportEffects::TimedEffectC>();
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
        auto* weakened = UnitAt(3, 3)->GetComponent<SupportEffects::TimedEffectC>();
        auto* slowed = UnitAt(3, 3)->GetComponent<SupportEffects::TimedEffectD>();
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
    auto* effect = actor->GetComponent<SupportEffects::TimedEffectE>();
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
} // namespace
} // namespace Game
