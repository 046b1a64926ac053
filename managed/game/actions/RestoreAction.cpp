#include "managed/game/actions/RestoreAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"

GAME_CLASS(RestoreAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine RestoreAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    ActionSteps::Turn(this);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    co_yield ActionSteps::WindUp(this, SupportSteps::SparkleName(), CastSound(), 0.7f, 0, kHealFrame);
    SupportSteps::Sparkle(target, SupportSteps::SparkleName(), 0.027f);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFactor));
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
