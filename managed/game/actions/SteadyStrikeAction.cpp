#include "managed/game/actions/SteadyStrikeAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(SteadyStrikeAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SteadyStrikeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SureBlow(this, CastAnimation());
}
} // namespace Game
