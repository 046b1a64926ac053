#include "managed/game/actions/HealingActions.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"

GAME_CLASS(MendAction, Game::ActionScriptBase) {}
GAME_CLASS(SoothingMendAction, Game::ActionScriptBase) {}
GAME_CLASS(RestoreAction, Game::ActionScriptBase) {}
GAME_CLASS(RenewAction, Game::ActionScriptBase) {}
GAME_CLASS(QuickRenewAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
// The mends' shared steps after the cast: the sparkle, the heal by the target's share, the animation's end.
pravix::Routine MendSteps(ActionScriptBase* action, float summonedShare, float otherShare)
{
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(action);
    SupportSteps::Sparkle(target, SupportSteps::SparkleName(), 0.015f);
    const float share = SupportSteps::ShareFor(target, summonedShare, otherShare);
    co_yield SupportSteps::Resolve(action, target, SupportSteps::HealAmount(target, share));
    co_yield ActionSteps::WaitForEnd(action);
}
} // namespace

pravix::Routine MendAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, ActionAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.7f, 1.0f, 0);
    co_yield ActionSteps::WaitForFrame(this, kHealFrame);
    co_yield StartCoroutine(MendSteps(this, summonedHealFactor, healFactor).Get());
}

pravix::Routine SoothingMendAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, OwnAnimation(), true);
    ActionSteps::Sound(RenewAction::HealSound(), 0.7f, 1.0f, 0);
    co_yield ActionSteps::WaitForFrame(this, MendAction::kHealFrame);
    co_yield StartCoroutine(MendSteps(this, summonedHealFactor, healFactor).Get());
}

pravix::Routine RestoreAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Turn(this);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::Animation(this, SupportSteps::SparkleName(), true);
    ActionSteps::Sound(CastSound(), 0.7f, 1.0f, 0);
    co_yield ActionSteps::WaitForFrame(this, kHealFrame);
    SupportSteps::Sparkle(target, SupportSteps::SparkleName(), 0.027f);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFactor));
    co_yield ActionSteps::WaitForEnd(this);
}

pravix::Routine RenewAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(HealSound(), 0.6f, 1.0f, 0.2f);
    co_yield ActionSteps::WaitForNamedFrame(this, HealFrame());
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    SupportSteps::Sparkle(target, SupportSteps::SparkleName(), 0.015f);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFactor));
    co_yield ActionSteps::WaitForEnd(this);
}

pravix::Routine QuickRenewAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(RenewAction::HealSound(), 0.6f, 1.0f, 0);
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    SupportSteps::Sparkle(target, SecondSparkle(), 0.015f);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFactor));
}
} // namespace Game
