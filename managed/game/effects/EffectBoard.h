#pragma once

#include "managed/engine/Vector2.h"

namespace Game
{
class GridUnit;

// The unit leaves its board cell: the cell becomes free and holds nothing.
void LeaveCell(GridUnit* unit);
// The unit takes the board cell at the point, or the free cell nearest it when something else holds that
// one, and stands on it; false, the unit left off the board, when no cell is free.
bool TakeCellNear(GridUnit* unit, TessalyEngine::Vector2 point);
} // namespace Game
