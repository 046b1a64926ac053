#include "managed/game/actions/PushingStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"

GAME_CLASS(PushingStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine PushingStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    co_yield ActionSteps::WindUp(this, ActionAnimation(), CastSound(), 0.6f, 0.18f, kHitFrame);
    co_yield StartCoroutine(ActionSteps::EvadableStrike(this, strike, damageFactor).Get());
    if (!strike->dodged)
        co_yield StartCoroutine(MakeKnockbackRoutine(strike->target, 1).Get());
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
