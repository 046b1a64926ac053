#pragma once
#include "managed/game/state/ActionResolver.h"

namespace Game
{
// Actions that move units rather than strike them: summons around the owner, the owner's own move, a rally of
// every unit onto the owner's marked cells, and two pulls whose battle flag a goal watches. A summon or a move
// that finds no cell is skipped and leaves its unit where it stands.
namespace SummonMoveActionSteps
{
// The hook on the target, behind it and moving with it.
void Hook(ActionResolver* targetArgument);
} // namespace SummonMoveActionSteps
} // namespace Game
