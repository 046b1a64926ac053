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
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(StrikeNames::LungeSound(), 0.6f, 1.0f, 0.6f);
    co_yield Steps::WaitForFrame(this, 6);
    co_yield Steps::EvadableBlow(this, strike, damageFactor, 2);
    if (!strike->dodged)
        co_yield Steps::WaitSeconds(0.1f);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
