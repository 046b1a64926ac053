#pragma once
#include <cstdint>

namespace Game
{
class GridUnit;

// What an effect did to its unit's attack values, so that its end takes back exactly that and no more:
// a multiply-then-divide would lose value to truncation, and would erase what other effects did meanwhile.
struct AttackChange
{
    // Each value becomes trunc(value × scale); the differences are kept.
    void Apply(GridUnit* unit, float scale);
    void Undo(GridUnit* unit);

    int32_t minAdded = 0;
    int32_t maxAdded = 0;
};
} // namespace Game
