#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace Game
{
// How a dragged object or camera keeps to its bounds: Plain gathers no momentum and holds the bounds at
// once; Momentum gathers it and holds the bounds while dragging; SpringBack gathers it, lets the drag leave
// the bounds and springs back on release.
enum class KiteDragEffect : int32_t
{
    Plain = 0,
    Momentum = 1,
    SpringBack = 2,
};
} // namespace Game

PRAVIX_ENUM(Game::KiteDragEffect)
