#include "managed/game/actions/SingleTargetStrikes.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(SnapStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(DeftStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(HurlStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(BashStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(BatterStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(DoubleStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(ImpactStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(CrushingImpactAction, Game::ActionScriptBase) {}
GAME_CLASS(ShoveStrikeAction, Game::ActionScriptBase) {}
GAME_CLASS(SteadyStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;

// The impacts' hit after the wind-up: the hurt effect over the target, the waited hit and push, the stun.
pravix::Routine ImpactHit(ActionScriptBase* action, ActionResolver* targetArgument, float factor)
{
    pravix::Ref<ActionResolver> target = targetArgument;
    Steps::PlacedHurtEffect(target, 0.03f, target->GetUnitDepth() + 1);
    co_yield Steps::Strike(action, target, Steps::DamageRoll(action, factor), action->owner);
    co_yield Steps::Knockback(action, target, 4);
    co_yield Steps::WaitSeconds(0.1f);
    AttachTimedEffect<TimedEffectP>("TimedEffectP", false, target, pravix::Ref<GridUnit>(action->owner)->GetGroup(), 1);
    co_yield Steps::WaitForEnd(action);
    co_yield Steps::WaitSeconds(0.1f);
}
} // namespace

pravix::Routine SnapStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(StrikeNames::SlashSound(), 0.6f, 1.0f, 0.9f);
    Steps::NumberedVoice(StrikeNames::SlashSoundPrefix(), 4, 0.6f, 1.0f, 1.0f);
    co_yield Steps::WaitForFrame(this, 8);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, Steps::kNoKnockback);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine DeftStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Sound(StrikeNames::SlashSound(), 0.6f, 1.0f, 0.9f);
    Steps::NumberedVoice(StrikeNames::SlashSoundPrefix(), 4, 0.6f, 1.0f, 1.0f);
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    co_yield Steps::WaitForFrame(this, 9);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, Steps::kNoKnockback);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine HurlStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(StrikeNames::LungeSound(), 0.6f, 1.0f, 0.24f);
    co_yield Steps::WaitForFrame(this, 2);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, 5);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine BashStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(StrikeNames::LungeSound(), 0.6f, 1.0f, 0.6f);
    co_yield Steps::WaitForFrame(this, 6);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, 2);
    if (!strike->dodged)
        co_yield Steps::WaitSeconds(0.1f);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine BatterStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(CastSound(), 0.6f, 1.0f, 0.54f);
    co_yield Steps::WaitForFrame(this, 5);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, knockbackCells);
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine DoubleStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 146);
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(StrikeNames::ImpactSound(), 0.7f, 1.0f, 0.5f);
    co_yield Steps::WaitForFrame(this, 4);
    Steps::EffectAt(HitEffect(), target, EffectAnchor::kJustAbove, KitePivot::kCenter);
    co_yield Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine ImpactStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 60);
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(StrikeNames::SwishSound(), 0.6f, 1.0f, 0.78f);
    Steps::Sound(StrikeNames::ImpactSound(), 0.6f, 1.0f, 0.91f);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield Steps::WaitForNamedFrame(this, HitFrame());
    co_yield ImpactHit(this, target, damageFactor);
}

pravix::Routine CrushingImpactAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 47);
    Steps::Turn(this);
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(StrikeNames::SwishSound(), 0.6f, 1.0f, 0.98f);
    Steps::Sound(StrikeNames::ImpactSound(), 0.6f, 1.0f, 1.12f);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    co_yield Steps::WaitForFrame(this, 11);
    co_yield ImpactHit(this, target, damageFactor);
}

pravix::Routine ShoveStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 145);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::NumberedVoice(GruntPrefix(), 4, 0.4f, 1.0f, 0.18f);
    Steps::Sound(CastSound(), 0.7f, 1.0f, 0.54f);
    Steps::Animation(this, CastAnimation(), true);
    co_yield Steps::WaitForFrame(this, 14);
    Steps::PlacedHurtEffect(target, 0.02f, target->GetUnitDepth() + 1);
    co_yield Steps::Strike(this, target, Steps::ScaledRoll(this, damageFactor), owner);
    co_yield Steps::Knockback(this, target, 1);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.1f);
}

pravix::Routine SteadyStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SureBlow(this, CastAnimation());
}
} // namespace Game
