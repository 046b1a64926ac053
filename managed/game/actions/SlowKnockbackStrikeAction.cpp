#include "managed/game/actions/SlowKnockbackStrikeAction.h"

#include <string>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EvadableStrikeNames.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(SlowKnockbackStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SlowKnockbackStrikeAction::MakeActionRoutine(StrikeRecord* strike)
{
    co_yield Steps::WindUp(this, EvadableStrikeNames::AttackAnimationB(), EvadableStrikeNames::SlamSound(), 0.6f, 0.8f,
                           13);
    co_yield Steps::EvadableBlow(this, strike, power, 3);
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
