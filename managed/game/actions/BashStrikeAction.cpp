#include "managed/game/actions/BashStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(BashStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine BashStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::WindUp(this, StrikeNames::ActionAnimation(), StrikeNames::LungeSound(), 0.6f, 0.6f, 6);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, 2);
    if (!strike->dodged)
        co_yield Steps::WaitSeconds(0.1f);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
