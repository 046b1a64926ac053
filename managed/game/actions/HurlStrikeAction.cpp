#include "managed/game/actions/HurlStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(HurlStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine HurlStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::WindUp(this, StrikeNames::ActionAnimation(), StrikeNames::LungeSound(), 0.6f, 0.24f, 2);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, 5);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
