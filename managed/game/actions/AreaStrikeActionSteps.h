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
using AreaCellList = pravix::List<TessalyEngine::Vector2>;

// The acting unit's marked cells, held for the whole script.
pravix::Ref<AreaCellList> AreaMarkedCells(ActionScriptBase* action);

GridCell* AreaBoardCell(TessalyEngine::Vector2 key);
} // namespace AreaStrikeActionSteps
} // namespace Game
