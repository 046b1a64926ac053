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
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(CastSound(), 0.6f, 1.0f, 0.54f);
    co_yield Steps::WaitForFrame(this, 5);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, knockbackCells);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
