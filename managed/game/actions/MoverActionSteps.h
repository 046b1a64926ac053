#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Actions that move units across the board: two leaps of the owner, the pull of the target beside it and
// the two rushes that run it up to a distant foe and hobble the party units around where it lands. A move
// that finds no cell leaves its unit where it stands.
namespace MoverActionSteps
{
// The owner's leap onto its target cell: the dash held while it flies, then the landing there.
pravix::Routine LeapToTarget(ActionScriptBase* action);

// The rush from the owner's cell to its target cell (already the landing cell): the run with its looping
// sound, stopped whatever ends the routine, the landing, and the rush effect on the party units around.
pravix::Routine RushToTarget(ActionScriptBase* action, float rushVolume, float loopVolume, int32_t turns,
                             int32_t value);
} // namespace MoverActionSteps
} // namespace Game
