#pragma once
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
// Charges along a line of cells, the scatter sweep, the burst and the rampage. None reads the dodge.
namespace LineChargeSteps
{

// The charge's walk to the stand point of the stop cell, as a coroutine of the action.
TessalyEngine::Coroutine* WalkTo(ActionScriptBase* action, TessalyEngine::Vector2 stop);
} // namespace LineChargeSteps
} // namespace Game
