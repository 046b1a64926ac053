#pragma once
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Actions that call units of the summon list around their owner, one summon after another so that each roll
// sees the units placed before it; a roll that finds no free cell is skipped.
namespace SummonActionSteps
{
// The one-turn guard a summoner keeps after its horde arrives.
TimedEffectG* GuardOwner(ActionScriptBase* action);
} // namespace SummonActionSteps
} // namespace Game
