#pragma once
#include "managed/engine/Transform.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
namespace DashBlinkActionSteps
{
// The acting unit's leap to the stand point of its target cell, as a coroutine of the action.
TessalyEngine::Coroutine* DashToTarget(ActionScriptBase* action);
} // namespace DashBlinkActionSteps
} // namespace Game
