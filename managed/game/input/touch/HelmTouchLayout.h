#pragma once
#include <cstdint>

#include "managed/engine/Vector2.h"

namespace Game
{
// The view points a touch control can be pinned to, in viewport coordinates (0 at the left and bottom edge,
// 1 at the right and top): down the left column, then the centre, then the right.
enum class HelmTouchAnchor : int32_t
{
    TopLeft = 0,
    CenterLeft = 1,
    BottomLeft = 2,
    TopCenter = 3,
    Center = 4,
    BottomCenter = 5,
    TopRight = 6,
    CenterRight = 7,
    BottomRight = 8,
};

// Units of touch controls' offsets, areas and sizes; code that converts tests for Pixels and takes any other
// value as Percent.
enum class HelmTouchUnit : int32_t
{
    Percent = 0,
    Pixels = 1,
};

class HelmTouchLayout
{
public:
    HelmTouchLayout() = delete;

    // A value outside 0 to 8 gives (0, 0).
    static TessalyEngine::Vector2 AnchorToViewPoint(int32_t anchor);
    // Each component to the nearest whole number, halves to the even one.
    static TessalyEngine::Vector2 RoundVector(TessalyEngine::Vector2 vector);
};
} // namespace Game
