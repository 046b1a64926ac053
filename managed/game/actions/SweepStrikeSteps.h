#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Strikes on every unit of the owner's marked target cells, in the order they were marked, and the splash on
// the target and the side-0 units around it. None reads the dodge.
namespace SweepStrikeSteps
{
// The cleave's and the arc's walk: each hit waited, each push but the last key's left running.
pravix::Routine SweepWaitingEachHit(ActionScriptBase* action, float damageFactor, int32_t knockbackCells);
} // namespace SweepStrikeSteps
} // namespace Game
