#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace Game
{
// The point of a widget's rectangle that sits at its transform's position; stored as these numbers.
enum class KitePivot : int32_t
{
    kTopLeft = 0,
    kTop = 1,
    kTopRight = 2,
    kLeft = 3,
    kCenter = 4,
    kRight = 5,
    kBottomLeft = 6,
    kBottom = 7,
    kBottomRight = 8,
};
} // namespace Game

PRAVIX_ENUM(Game::KitePivot)
