#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GridCell.h"

namespace Game
{
// Strikes on several units at once: a shockwave around the target cell, and four actions that work through
// the acting unit's marked target cells in their stored order.
namespace AreaStrikeActionSteps
{
GridCell* AreaBoardCell(TessalyEngine::Vector2 key);
} // namespace AreaStrikeActionSteps
} // namespace Game
