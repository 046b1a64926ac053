#pragma once
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"

namespace Game
{
// Strikes on the one unit of the target cell. Snap, Deft, Hurl, Bash and Batter honour the dodge and leave
// their hit resolving; the others look the target up on the board, ignore the dodge, and but for Steady
// wait for their hit.
namespace SingleTargetStrikeSteps
{
// The impacts' hit after the wind-up: the hurt effect over the target, the waited hit and push, the stun.
pravix::Routine ImpactHit(ActionScriptBase* action, ActionResolver* targetArgument, float factor);
} // namespace SingleTargetStrikeSteps
} // namespace Game
