#pragma once
#include "managed/engine/Transform.h"
#include "managed/game/actions/LineScan.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
// Strikes on more than one unit: two runs along a line that strike every foe passed before the last open
// cell, a burst on the target and the party around it, and a channelled barrage over the marked cells.
// Their looping sounds stop whatever ends the script.
namespace DashAreaActionSteps
{

// The line from the owner's cell to the target cell: the foes struck and the cell it stops on, walked to
// at the speed as a coroutine of the action.
TessalyEngine::Coroutine* DashWalkLine(ActionScriptBase* action, float speed, LineScan& scan);
} // namespace DashAreaActionSteps
} // namespace Game
