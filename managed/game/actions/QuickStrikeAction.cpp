#include "managed/game/actions/QuickStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"

GAME_CLASS(QuickStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine QuickStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    ActionSteps::Sound(CastSound(), 0.6f, 1.0f, 0);
    ActionSteps::Animation(this, ActionAnimation(), true);
    co_yield ActionSteps::WaitForFrame(this, kHitFrame);
    co_yield StartCoroutine(ActionSteps::EvadableStrike(this, strike, damageFactor).Get());
    co_yield ActionSteps::WaitForEnd(this);
}
} // namespace Game
