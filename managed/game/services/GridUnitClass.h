#pragma once

#include "Platform/Pravix/ClassTraits.h"

namespace Game
{
class GridUnit;
} // namespace Game

namespace pravix
{
// The board unit's managed class, for the records below the battle's state that hold a unit in a field: they
// name it here and the state, which holds the unit, gives it.
template <> struct ClassTraits<Game::GridUnit>
{
    static Class* Get();
};
} // namespace pravix
