#pragma once
#include <limits>

namespace Game
{
// The lowest and highest x and y the view root may take; unbounded until computed.
struct ViewBounds
{
    float lowestX = -std::numeric_limits<float>::infinity();
    float highestX = std::numeric_limits<float>::infinity();
    float lowestY = -std::numeric_limits<float>::infinity();
    float highestY = std::numeric_limits<float>::infinity();
};
} // namespace Game
