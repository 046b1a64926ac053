#pragma once
#include <cstdint>

namespace Game
{
class GridUnit;

// The same for the move range, which never drops below 1, on the way back either.
struct MoveChange
{
    void Apply(GridUnit* unit, int32_t change);
    void Undo(GridUnit* unit);

    int32_t added = 0;
};
} // namespace Game
