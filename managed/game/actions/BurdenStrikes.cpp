#include "managed/game/actions/BurdenStrikes.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(StrikeAndPushAction, Game::ActionScriptBase) {}
GAME_CLASS(StrikeAndScatterAction, Game::ActionScriptBase) {}
GAME_CLASS(TargetedPushStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(HeavyStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(FirmStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(StrikeAndHurlAction, Game::ActionScriptBase) {}
GAME_CLASS(BriskStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(LungeStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(TwinCueStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(StrikeAndWeakenAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;

void HeavyHitEffect(ActionResolver* target)
{
    Steps::EffectAt(StrikeNames::HeavyHitEffect(), target, EffectAnchor::kJustAbove, KitePivot::kCenter);
}

// The striker's own guard lowered for the turns.
void Burden(ActionScriptBase* action, int32_t turns)
{
    pravix::Ref<GridUnit> striker = action->owner;
    AttachTimedEffect<HeavyActionSelfEffect>("HeavyActionSelfEffect", true, striker->GetInfo(), striker->GetGroup(),
                                             turns);
}
} // namespace

pravix::Routine StrikeAndPushAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 150);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::Sound(CastSound(), 0.62f, 1.0f, 0.4f);
    Steps::Animation(this, CastAnimation(), true);
    co_yield Steps::WaitForFrame(this, 6);
    Steps::PlacedHurtEffect(target, 0.02f, target->GetUnitDepth() + 1);
    co_yield Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    co_yield Steps::Knockback(this, target, 1);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine StrikeAndScatterAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 135);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(CastSound(), 0.7f, 1.0f, 0.16f);
    co_yield Steps::WaitForFrame(this, 5);
    Steps::EffectAt(CastAnimation(), target, EffectAnchor::kCentre, KitePivot::kBottom);
    co_yield Steps::WaitSeconds(0.5f);
    Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> scattered =
        GameStateHub::Instance()->FindUnitsInSquare(kScatteredGroup, 1, targetCell.x, targetCell.y);
    for (int32_t i = 0; i < scattered->Count(); i++)
        Steps::Knockback(this, (*scattered)[i], knockbackCells);
    co_yield Steps::WaitForEnd(this);
    Burden(this, effectTurns);
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine TargetedPushStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::SpokenReaction(this, 136);
    Steps::Sound(CastSound(), 0.62f, 1.0f, 0.24f);
    Steps::Animation(this, CastAnimation(), true);
    co_yield Steps::WaitForFrame(this, 12);
    pravix::Ref<ActionResolver> target = strike->target;
    Steps::HurtEffectAt(target);
    Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    co_yield Steps::Knockback(this, target, 1);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine HeavyStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 137);
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(FirstSound(), 0.5f, 1.0f, 0);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), kVoiceCount, 0.4f, 1.0f, 1.36f);
    Steps::Sound(ThirdSound(), 0.6f, 1.0f, 1.82f);
    co_yield Steps::WaitForFrame(this, 19);
    HeavyHitEffect(target);
    co_yield Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
    Burden(this, effectTurns);
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine FirmStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 140);
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(CastSound(), 0.7f, 1.0f, 0.2f);
    co_yield Steps::WaitForFrame(this, 8);
    HeavyHitEffect(target);
    co_yield Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine StrikeAndHurlAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, BurdenStrikeNames::SwipeAnimation(), true);
    Steps::Sound(CastSound(), 0.7f, 1.0f, 0.5f);
    co_yield Steps::WaitForFrame(this, 6);
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
        co_yield Steps::Evade(this, target);
    else
    {
        Steps::HurtEffectAt(target);
        co_yield Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
        co_yield Steps::Knockback(this, target, 3);
    }
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine BriskStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, BurdenStrikeNames::JabAnimation(), true);
    Steps::Sound(CastSound(), 0.6f, 1.0f, 0.23f);
    co_yield Steps::WaitForFrame(this, 7);
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
    {
        co_yield Steps::Evade(this, target);
        co_return;
    }
    Steps::HurtEffectAt(target);
    Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine LungeStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, BurdenStrikeNames::JabAnimation(), true);
    co_yield Steps::WaitForNamedFrame(this, HitFrame());
    Steps::Sound(CastSound(), 0.47f, 1.0f, 0);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, 1);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine TwinCueStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Sound(FirstCue(), 0.6f, 1.0f, 0.67f);
    Steps::Sound(SecondCue(), 0.6f, 1.0f, 0.76f);
    Steps::Animation(this, BurdenStrikeNames::JabAnimation(), true);
    co_yield Steps::WaitForFrame(this, 7);
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
        co_yield Steps::Evade(this, target);
    else
    {
        Steps::HurtEffectAt(target);
        Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
    }
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine StrikeAndWeakenAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, BurdenStrikeNames::JabAnimation(), true);
    Steps::Sound(FirstSound(), 0.7f, 1.0f, 0.55f);
    Steps::Sound(SecondSound(), 0.7f, 1.0f, 0.65f);
    co_yield Steps::WaitForFrame(this, 6);
    pravix::Ref<ActionResolver> target = strike->target;
    if (strike->dodged)
        co_yield Steps::Evade(this, target);
    else
    {
        Steps::HurtEffectAt(target);
        co_yield Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
        co_yield Steps::Knockback(this, target, 1);
        AttachTimedEffect<StrikeAfterEffect>("StrikeAfterEffect", true, target,
                                             pravix::Ref<GridUnit>(owner)->GetGroup(), effectTurns)
            ->factor = effectFactor;
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
