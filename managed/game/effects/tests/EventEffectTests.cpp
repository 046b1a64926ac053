#include <gtest/gtest.h>

#include <string>

#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/effects/DamageOverTimeEffect.h"
#include "managed/game/effects/DamageThresholdAuraEffect.h"
#include "managed/game/effects/DamageThresholdGoalEffect.h"
#include "managed/game/effects/DamageThresholdResetEffect.h"
#include "managed/game/effects/EffectRoles.h"
#include "managed/game/effects/FragileAttackBoostEffect.h"
#include "managed/game/effects/KillRewardStanceEffect.h"
#include "managed/game/effects/KillSplashEffect.h"
#include "managed/game/effects/StealthEffect.h"
#include "managed/game/effects/tests/EffectBattle.h"
#include "managed/game/state/ActionPayload.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;

// A party unit with attack 10-11 and a computer unit, both of 40 health; hits are resolved to their end
// from the runner, and every case checks that the units' reaction counts came back.
class EventEffects : public EffectBattle
{
protected:
    EventEffects()
    {
        hero = Unit("Hero", 0, 2, 2, 40);
        hero->attackValue = 10;
        hero->attackValueB = 11;
        foe = Unit("Foe", 1, 3, 2, 40);
    }

    // Resolves the amount on the target from the source; the frames it took, -1 when it outlasted 100.
    int32_t Resolve(GridUnit* target, int32_t amount, GridUnit* source)
    {
        const int32_t heroBefore = hero->pendingReactions;
        const int32_t foeBefore = foe->pendingReactions;
        const int32_t start = world.FramesRun();
        auto* payload = pravix::NewObject<ActionPayload>(amount, source, false, nullptr);
        const bool ended = RunToEnd(Info(target)->Run(payload, true, false, true), 100);
        EXPECT_EQ(heroBefore, hero->pendingReactions) << "the hero's reactions after the event";
        EXPECT_EQ(foeBefore, foe->pendingReactions) << "the foe's reactions after the event";
        return ended ? world.FramesRun() - start : -1;
    }

    pravix::Ref<GridUnit> hero;
    pravix::Ref<GridUnit> foe;
};

TEST_F(EventEffects, FragileBoostBreaksAtTheFirstHitOnItsUnitAndTheHitGoesOnAtOnce)
{
    auto* fragile = Info(hero)->AddEffect<FragileAttackBoostEffect>(0, 5, false);
    fragile->factor = 0.5f;
    world.Step();
    EXPECT_EQ(15, hero->attackValue);
    EXPECT_GE(Resolve(foe, 3, hero), 0);
    EXPECT_EQ(15, hero->attackValue) << "a hit on another unit";
    const int32_t frames = Resolve(hero, 3, foe);
    EXPECT_GE(frames, 0);
    EXPECT_LT(frames, 5) << "the resolution goes on right after the undo, not after the end's wait";
    EXPECT_EQ(10, hero->attackValue);
    EXPECT_EQ(11, hero->attackValueB);
    EXPECT_GE(Resolve(hero, 3, foe), 0) << "a second hit while it ends";
    EXPECT_EQ(10, hero->attackValue) << "taken back once";
    world.Step(30);
    EXPECT_FALSE(Object::IsAlive(fragile));
}

TEST_F(EventEffects, AFragileBoostEndedByItsTurnsLowersNoReactionItDidNotRaise)
{
    auto* fragile = Info(hero)->AddEffect<FragileAttackBoostEffect>(0, 1, false);
    fragile->factor = 0.5f;
    world.Step();
    hero->pendingReactions = 2;
    ASSERT_TRUE(Tick(fragile));
    world.Step(30);
    EXPECT_EQ(2, hero->pendingReactions);
    EXPECT_EQ(10, hero->attackValue);
}

TEST_F(EventEffects, TwoEffectsOfOneUnitListeningToOneEventDoNotSilenceEachOther)
{
    auto* fragile = Info(hero)->AddEffect<FragileAttackBoostEffect>(0, 5, false);
    fragile->factor = 0.5f;
    auto* rage = Info(hero)->AddEffect<DamageThresholdAuraEffect>(0, -1, false);
    rage->threshold = 10;
    world.Step();
    EXPECT_GE(Resolve(hero, 4, foe), 0);
    world.Step(30);
    ASSERT_FALSE(Object::IsAlive(fragile)) << "broken by the first hit and gone";
    EXPECT_GE(Resolve(hero, 6, foe), 0);
    EXPECT_EQ(10, rage->damageSum) << "the counter still hears the hits";
    world.Step(30);
    EXPECT_FALSE(Object::IsAlive(rage));
}

TEST_F(EventEffects, KillSplashStrikesTheLivingAlliesBesideTheFallenUnit)
{
    GridUnit* beside = Unit("Beside", 1, 4, 3, 40);
    GridUnit* down = Unit("Down", 1, 4, 2, 40);
    Info(down)->health = 0;
    GridUnit* ally = Unit("Ally", 0, 3, 3, 40);
    GridUnit* far = Unit("Far", 1, 6, 2, 40);
    hero->attackValue = 5;
    hero->attackValueB = 6;
    auto* splash = Info(hero)->AddEffect<KillSplashEffect>(0, 5, false);
    world.Step();
    EXPECT_EQ(6, hero->attackValue) << "5 x 1.3";
    EXPECT_GE(Resolve(foe, 100, hero), 0);
    world.Step(60);
    EXPECT_EQ(34, Info(beside)->health) << "the boosted roll of [6, 7)";
    EXPECT_EQ(0, Info(down)->health);
    EXPECT_EQ(40, Info(ally)->health);
    EXPECT_EQ(40, Info(far)->health);
    ASSERT_TRUE(RunToEnd(splash->EndRoutine()));
    EXPECT_EQ(5, hero->attackValue);

    // A defeat with no ally of the fallen unit beside it.
    GridUnit* lone = Unit("Lone", 1, 10, 10, 5);
    auto* second = Info(hero)->AddEffect<KillSplashEffect>(0, 5, false);
    world.Step();
    EXPECT_GE(Resolve(lone, 100, hero), 0);
    EXPECT_EQ(0, hero->pendingReactions);
    ASSERT_TRUE(RunToEnd(second->EndRoutine()));
}

TEST_F(EventEffects, DamageCountersFireOnceTheirSumReachesTheThreshold)
{
    struct
    {
        const char* what;
        int32_t threshold;
        int32_t hits[3];
        bool withLogic;
    } const cases[] = {
        {"threshold 50: 20 and 20 wait, 15 more fires", 50, {20, 20, 15}, true},
        {"threshold 10: 4 and 5 wait, 1 more fires", 10, {4, 5, 1}, true},
        {"a unit without a computer logic still finishes", 10, {4, 5, 1}, false},
    };
    for (const auto& c : cases)
    {
        GridUnit* brute = Unit("Brute", 1, 8, 8, 200);
        auto* first = brute->GetGameObject()->AddComponent<StandardStrikeAction>();
        first->cooldown = 3;
        brute->actions->Add(first);
        UnitAI* ai = c.withLogic ? brute->GetGameObject()->AddComponent<UnitAI>() : nullptr;
        auto* rage = Info(brute)->AddEffect<DamageThresholdAuraEffect>(1, -1, false);
        rage->threshold = c.threshold;
        world.Step();
        for (int32_t i = 0; i < 3; i++)
        {
            const int32_t before = brute->pendingReactions;
            auto* payload = pravix::NewObject<ActionPayload>(c.hits[i], hero, false, nullptr);
            ASSERT_TRUE(RunToEnd(Info(brute)->Run(payload, true, false, true), 100)) << c.what;
            EXPECT_EQ(before, brute->pendingReactions) << c.what << ", hit " << i;
            EXPECT_EQ(i < 2, Object::IsAlive(rage) && first->cooldown == 3) << c.what << ", hit " << i;
        }
        EXPECT_EQ(0, first->cooldown) << c.what;
        EXPECT_TRUE(ai == nullptr || ai->usePreferredAction) << c.what;
        const std::string shown =
            "Rage " + std::to_string(c.hits[0] + c.hits[1] + c.hits[2]) + " of " + std::to_string(c.threshold) + ".";
        EXPECT_EQ(shown, rage->GetDescription()->ToUTF8()) << c.what;
        world.Step(30);
        EXPECT_FALSE(Object::IsAlive(rage)) << c.what;
        EXPECT_EQ(0, brute->pendingReactions) << c.what;
    }
}

TEST_F(EventEffects, TheResetCounterReadiesItsResetActionsAndDropsTheComputersOtherWeights)
{
    auto* strike = foe->GetGameObject()->AddComponent<StandardStrikeAction>();
    auto* other = foe->GetGameObject()->AddComponent<ActionScriptBase>();
    strike->cooldown = other->cooldown = 4;
    foe->actions->Add(other);
    foe->actions->Add(strike);
    UnitAI* ai = foe->GetGameObject()->AddComponent<UnitAI>();
    ai->actionWeights = pravix::Array<pravix::Ref<AiActionWeight>>::New(2);
    for (int32_t i = 0; i < 2; i++)
    {
        ai->actionWeights->Data()[i] = pravix::NewObject<AiActionWeight>();
        ai->actionWeights->Data()[i]->weight = 1;
    }
    ai->extraWeights->Add(pravix::NewObject<AiActionWeight>());
    (*ai->extraWeights)[0]->weight = 1;
    auto* reset = Info(foe)->AddEffect<DamageThresholdResetEffect>(1, 3, false);
    reset->threshold = 10;
    auto* goal = Info(hero)->AddEffect<DamageThresholdGoalEffect>(1, 3, false);
    goal->threshold = 10;
    world.Step();
    EXPECT_GE(Resolve(foe, 12, hero), 0);
    EXPECT_EQ(0, strike->cooldown);
    EXPECT_EQ(4, other->cooldown) << "only the reset action's exact class";
    EXPECT_FLOAT_EQ(1, ai->actionWeights->Data()[0]->weight);
    EXPECT_FLOAT_EQ(0, ai->actionWeights->Data()[1]->weight);
    EXPECT_FLOAT_EQ(0, (*ai->extraWeights)[0]->weight);
    EXPECT_FALSE(ai->usePreferredAction);
    EXPECT_GE(Resolve(hero, 12, foe), 0);
    EXPECT_EQ("Taken 12 of 10.", goal->GetDescription()->ToUTF8());
    world.Step(30);
    EXPECT_FALSE(Object::IsAlive(reset));
    EXPECT_FALSE(Object::IsAlive(goal));
}

TEST_F(EventEffects, StealthHoldsThroughItsUnitsHealsAndBreaksWhenItDealsDamage)
{
    auto* stealth = Info(hero)->AddEffect<StealthEffect>(0, 4, false);
    stealth->factor = 0.5f;
    world.Step();
    auto* companion = hero->GetComponent<EffectRoles::StealthCompanion>();
    ASSERT_NE(nullptr, companion);
    EXPECT_EQ(4, companion->turnsLeft) << "as many turns as the stealth";
    EXPECT_FLOAT_EQ(0.5f, companion->factor);
    EXPECT_FALSE(Info(hero)->detectable);
    Info(foe)->health = 20;
    EXPECT_GE(Resolve(foe, -5, hero), 0);
    world.Step(30);
    EXPECT_TRUE(Object::IsAlive(stealth)) << "a heal its unit gives";
    const int32_t frames = Resolve(foe, 3, hero);
    EXPECT_GE(frames, 25) << "the damage waits for the end to show its unit again";
    EXPECT_TRUE(Info(hero)->detectable);
    EXPECT_FALSE(Object::IsAlive(companion));
    EXPECT_FALSE(Object::IsAlive(stealth));
}

TEST_F(EventEffects, KillRewardStanceRewardsOnlyItsOwnUnitsDefeatsInItsMode)
{
    GridUnit* big = Unit("Big", 0, 5, 5, 37);
    Info(big)->health = 10;
    auto* stance = Info(big)->AddEffect<KillRewardStanceEffect>(0, 1, false);
    world.Step();
    EXPECT_EQ(1, stance->mode);
    EXPECT_FALSE(stance->countsDown);
    GridUnit* victim = Unit("Victim", 1, 9, 9, 5);
    EXPECT_GE(Resolve(victim, 10, hero), 0);
    world.Step(10);
    EXPECT_EQ(10, Info(big)->health) << "another unit's defeat";
    GridUnit* second = Unit("Second", 1, 9, 8, 5);
    const int32_t before = big->pendingReactions;
    auto* payload = pravix::NewObject<ActionPayload>(10, big, false, nullptr);
    ASSERT_TRUE(RunToEnd(Info(second)->Run(payload, true, false, true), 100));
    EXPECT_EQ(before, big->pendingReactions);
    EXPECT_EQ(21, Info(big)->health) << "trunc(37 x 0.3) healed";

    runner->StartCoroutine(stance->MakeToggleRoutine().Get());
    EXPECT_EQ(0, stance->mode);
    runner->StartCoroutine(stance->MakeToggleRoutine().Get());
    EXPECT_EQ(1, stance->mode) << "two toggles return to mode 1";

    auto* early = Info(big)->AddEffect<KillRewardStanceEffect>(0, 1, false);
    runner->StartCoroutine(early->MakeToggleRoutine().Get());
    world.Step();
    EXPECT_EQ(0, early->mode) << "the start keeps the mode a toggle before it chose";
}

TEST_F(EventEffects, DamageOverTimeHurtsAtEveryStepThatDoesNotEndIt)
{
    auto* burn = Info(hero)->AddEffect<DamageOverTimeEffect>(1, 3, true);
    burn->damagePerTurn = 4;
    world.Step();
    for (int32_t step = 0; step < 3; step++)
        ASSERT_TRUE(Tick(burn));
    EXPECT_EQ(32, Info(hero)->health) << "two steps hurt, the third ends it";
    EXPECT_FALSE(Object::IsAlive(burn));
}
} // namespace
} // namespace Game
