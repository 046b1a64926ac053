#include "managed/game/actions/RenewAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"

GAME_CLASS(RenewAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine RenewAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::FacingReaction(this, kReactionId);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(HealSound(), 0.6f, 1.0f, 0.2f);
    co_yield ActionSteps::WaitForNamedFrame(this, HealFrame());
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    SupportSteps::Sparkle(target, SupportSteps::SparkleName(), 0.015f);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFactor));
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
