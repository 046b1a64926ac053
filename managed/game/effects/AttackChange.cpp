#include "managed/game/effects/AttackChange.h"

#include <algorithm>

#include "managed/game/services/Truncation.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
void AttackChange::Apply(GridUnit* unit, float scale)
{
    const int32_t min = TruncateToInt(static_cast<float>(unit->attackValue) * scale);
    const int32_t max = TruncateToInt(static_cast<float>(unit->attackValueB) * scale);
    minAdded += min - unit->attackValue;
    maxAdded += max - unit->attackValueB;
    unit->attackValue = min;
    unit->attackValueB = max;
}

void AttackChange::Undo(GridUnit* unit)
{
    unit->attackValue -= minAdded;
    unit->attackValueB -= maxAdded;
    minAdded = 0;
    maxAdded = 0;
}
} // namespace Game
