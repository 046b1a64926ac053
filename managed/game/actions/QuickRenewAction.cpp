#include "managed/game/actions/QuickRenewAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/RenewAction.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"

GAME_CLASS(QuickRenewAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine QuickRenewAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::PlayToEnd(this, CastAnimation(), RenewAction::HealSound(), 0.6f, 0);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    SupportSteps::Sparkle(target, SecondSparkle(), 0.015f);
    co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFactor));
}
} // namespace Game
