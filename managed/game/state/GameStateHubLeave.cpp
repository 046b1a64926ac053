#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
void GameStateHub::LeaveBattle(GridUnit* unit)
{
    const int32_t index = units->IndexOf(unit);
    if (index >= 0)
    {
        units->RemoveAt(index);
        if (index < partySize)
            partySize--;
        // The active index keeps pointing at the same unit, or at the leaver's successor.
        if (index < activeIndex)
            activeIndex--;
    }
    if (spareUnits.Get() != nullptr && spareUnits->Contains(unit))
        spareUnits->RemoveAt(spareUnits->IndexOf(unit));
}
} // namespace Game
