#include "managed/game/effects/MoveChange.h"

#include <algorithm>

#include "managed/game/services/Truncation.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
void MoveChange::Apply(GridUnit* unit, int32_t change)
{
    const int32_t before = unit->moveRange;
    unit->moveRange = std::max(before + change, 1);
    added += unit->moveRange - before;
}

void MoveChange::Undo(GridUnit* unit)
{
    unit->moveRange = std::max(unit->moveRange - added, 1);
    added = 0;
}
} // namespace Game
