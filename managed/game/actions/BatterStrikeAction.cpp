#include "managed/game/actions/BatterStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(BatterStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine BatterStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::WindUp(this, StrikeNames::ActionAnimation(), CastSound(), 0.6f, 0.54f, 5);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, knockbackCells);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
