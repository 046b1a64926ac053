#include "managed/game/actions/SoothingMendAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/HealingActionSteps.h"
#include "managed/game/actions/MendAction.h"
#include "managed/game/actions/RenewAction.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"

GAME_CLASS(SoothingMendAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SoothingMendAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::FacingReaction(this, kReactionId);
    co_yield ActionSteps::WindUp(this, OwnAnimation(), RenewAction::HealSound(), 0.7f, 0, MendAction::kHealFrame);
    co_yield StartCoroutine(HealingActionSteps::MendSteps(this, summonedHealFactor, healFactor).Get());
}
} // namespace Game
