#include "managed/game/actions/EvadableStrikeActions.h"

#include <string>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(SimpleStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(SlowKnockbackStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(QuickKnockbackStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(TwinAfflictStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(DrainingKnockbackAction, Game::ActionScriptBase) {}
GAME_CLASS(PowerStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(MarkingStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(ChargeStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using EvadableNames = EvadableStrikeNames;

int32_t EvadableGroupOf(ActionScriptBase* action)
{
    return pravix::Ref<GridUnit>(action->owner)->GetGroup();
}

// The computer player's first weighted action, none for a unit without one.
AiActionWeight* ChargeFirstWeight(ActionScriptBase* action)
{
    UnitAI* ai = pravix::Ref<GridUnit>(action->owner)->GetComponent<UnitAI>();
    if (ai == nullptr || ai->actionWeights == nullptr || ai->actionWeights->Length() == 0)
        return nullptr;
    return (*ai->actionWeights)[0];
}
} // namespace

pravix::Routine SimpleStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Sound(EvadableNames::PairedSound1(), 0.6f, 1.0f, 0.56f);
    Steps::Sound(EvadableNames::PairedSound2(), 0.6f, 1.0f, 0.73f);
    Steps::Animation(this, StrikeNames::AttackAnimation(), true);
    co_yield Steps::WaitForFrame(this, 6);
    co_yield Steps::EvadableBlow(this, strike, power, Steps::kNoKnockback);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine SlowKnockbackStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, EvadableNames::AttackAnimationB(), true);
    Steps::Sound(EvadableNames::SlamSound(), 0.6f, 1.0f, 0.8f);
    co_yield Steps::WaitForFrame(this, 13);
    co_yield Steps::EvadableBlow(this, strike, power, 3);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine QuickKnockbackStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, EvadableNames::AttackAnimationB(), true);
    Steps::Sound(EvadableNames::FirstAttackSound(), 0.7f, 1.0f, 0.37f);
    Steps::Sound(EvadableNames::CleaveSound(), 0.7f, 1.0f, 0.53f);
    co_yield Steps::WaitForFrame(this, 4);
    co_yield Steps::EvadableBlow(this, strike, power, knockbackCells);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine TwinAfflictStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, EvadableNames::AttackAnimationB(), true);
    Steps::Sound(EvadableNames::FirstAttackSound(), 0.7f, 1.0f, 0.27f);
    Steps::Sound(EvadableNames::SecondAttackSound(), 0.6f, 1.0f, 0.4f);
    co_yield Steps::WaitForFrame(this, 7);
    co_yield Steps::EvadableBlow(this, strike, power, Steps::kNoKnockback);
    if (!strike->dodged)
    {
        pravix::Ref<ActionResolver> target = strike->target;
        pravix::Ref<AfflictFirstEffect> first = AttachTimedEffect<AfflictFirstEffect>(
            "AfflictFirstEffect", true, target, EvadableGroupOf(this), effectTurns);
        first->evasionFactor = firstFactor;
        first->counterFactor = secondFactor;
        co_yield Steps::WaitSeconds(0.2f);
        AttachTimedEffect<AfflictSecondEffect>("AfflictSecondEffect", true, target, EvadableGroupOf(this), effectTurns)
            ->damagePerTurn = effectValue;
    }
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine DrainingKnockbackAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, EvadableNames::AttackAnimationB(), true);
    Steps::Sound(DrainSound(), 0.6f, 1.0f, 0.4f);
    co_yield Steps::WaitForNamedFrame(this, DrainFrame());
    pravix::Ref<ActionResolver> target = strike->target;
    Steps::HurtEffectAt(target);
    Steps::Strike(this, target, Steps::DamageRoll(this, power), owner);
    co_yield Steps::Knockback(this, target, knockbackCells);
    GridUnit* drained = target->GetComponent<GridUnit>();
    if (drained == nullptr || drained->actions == nullptr)
        co_return;
    for (int32_t i = 0; i < drained->actions->Count(); i++)
    {
        ActionScriptBase* action = (*drained->actions)[i];
        action->charge -= drainAmount;
        Steps::Note([&] { return "charge " + std::to_string(i) + " to " + std::to_string(action->charge); });
    }
}

pravix::Routine PowerStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> struck = Steps::LookUpTarget(this);
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 152);
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(CastSound(), 0.7f, 1.0f, 0.2f);
    co_yield Steps::WaitForFrame(this, 16);
    Steps::EffectAt(StrikeNames::HeavyHitEffect(), struck, EffectAnchor::kJustAbove, KitePivot::kCenter);
    co_yield Steps::Strike(this, struck, Steps::ScaledRoll(this, power), owner);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine MarkingStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 105);
    Steps::Sound(EvadableNames::PairedSound1(), 0.6f, 1.0f, 0.56f);
    Steps::Sound(EvadableNames::PairedSound2(), 0.6f, 1.0f, 0.73f);
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    pravix::Ref<ActionResolver> struck = Steps::LookUpTarget(this);
    co_yield Steps::WaitForFrame(this, 7);
    Steps::HurtEffectAt(struck);
    Steps::Strike(this, struck, Steps::DamageRoll(this, 1.0f + bonusFactor), owner);
    AttachTimedEffect<MarkingEffect>("MarkingEffect", true, struck, EvadableGroupOf(this), effectTurns)->movePenalty =
        effectValue;
    co_yield Steps::WaitSeconds(0.5f);
}

pravix::Routine ChargeStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    if (pravix::Ref<GridUnit>(owner)->GetComponent<ChargeEffect>() == nullptr)
        co_yield ChargeRoutine();
    else
        co_yield ReleaseRoutine();
}

pravix::Routine ChargeStrikeAction::ChargeRoutine()
{
    co_yield Steps::SpokenReaction(this, 84);
    Steps::Animation(this, ChargeAnimation(), true);
    Steps::NumberedVoice(WhooshPrefix(), 3, 0.45f, 1.0f, 0.32f);
    co_yield Steps::WaitForEnd(this);
    pravix::Ref<GridUnit> unit = owner;
    AttachTimedEffect<ChargeEffect>("ChargeEffect", false, unit->GetInfo(), unit->GetGroup(), -1)->amountPerAlly =
        chargeValue;
    cooldown = 0;
    // A unit without a computer player, or one without weights, charges all the same.
    if (AiActionWeight* first = ChargeFirstWeight(this))
    {
        savedWeight = first->weight;
        first->weight = 1.0f;
        unit->GetComponent<UnitAI>()->usePreferredAction = false;
    }
    co_yield Steps::WaitSeconds(1.0f);
}

pravix::Routine ChargeStrikeAction::ReleaseRoutine()
{
    pravix::Ref<ChargeEffect> charging = pravix::Ref<GridUnit>(owner)->GetComponent<ChargeEffect>();
    Steps::Note([] { return std::string("end ChargeEffect"); });
    co_yield StartCoroutine(charging->EndRoutine().Get());
    Steps::Animation(this, ReleaseAnimation(), true);
    Steps::Sound(EvadableNames::FirstAttackSound(), 0.7f, 1.0f, 0);
    co_yield Steps::WaitForFrame(this, 8);
    Steps::Sound(EvadableNames::SecondAttackSound(), 0.6f, 1.0f, 0);
    pravix::Ref<ActionResolver> struck = Steps::LookUpTarget(this);
    Steps::HurtEffectAt(struck);
    Steps::Strike(this, struck, Steps::DamageRoll(this, power), owner);
    co_yield Steps::WaitSeconds(0.01f);
    if (AiActionWeight* first = ChargeFirstWeight(this))
    {
        first->weight = savedWeight;
        pravix::Ref<GridUnit>(owner)->GetComponent<UnitAI>()->usePreferredAction = true;
    }
    co_yield Steps::WaitSeconds(1.0f);
}
} // namespace Game
