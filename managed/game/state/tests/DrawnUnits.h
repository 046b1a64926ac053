#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
// The units of a board drawn as text: 'a'..'e' are party units (group 0), 'A'..'E' units of group 1. They are
// listed in the hub party first, each side in letter order, whatever the order they were drawn in.
class DrawnUnits
{
public:
    static int32_t GroupOf(char drawn) { return drawn >= 'a' ? 0 : 1; }

    // The unit stands on the cell, which it occupies.
    static void Place(GridUnit* unit, GridCell* cell)
    {
        unit->cellX = cell->point.x;
        unit->cellY = cell->point.y;
        cell->kind = GridCell::kOccupied;
        cell->occupant = unit->GetGameObject();
    }

    void Add(char drawn, GridUnit* unit)
    {
        placed.push_back({drawn >= 'a' ? static_cast<char>(drawn - 'a') : drawn, unit});
    }

    void ListIn(GameStateHub* hub)
    {
        std::sort(placed.begin(), placed.end(), [](auto& l, auto& r) { return l.first < r.first; });
        for (auto& [key, unit] : placed)
        {
            hub->units->Add(unit);
            if (key < 'A')
                hub->partySize++;
        }
    }

private:
    // The party's letters sort as 0..4, below 'A'.
    std::vector<std::pair<char, GridUnit*>> placed;
};
} // namespace Game
