#include "managed/game/actions/MendAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/HealingActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"

GAME_CLASS(MendAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine MendAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::FacingReaction(this, kReactionId);
    co_yield ActionSteps::WindUp(this, ActionAnimation(), CastSound(), 0.7f, 0, kHealFrame);
    co_yield StartCoroutine(HealingActionSteps::MendSteps(this, summonedHealFactor, healFactor).Get());
}
} // namespace Game
