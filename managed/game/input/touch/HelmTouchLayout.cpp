#include "managed/game/input/touch/HelmTouchLayout.h"

#include <cmath>

namespace Game
{
TessalyEngine::Vector2 HelmTouchLayout::AnchorToViewPoint(int32_t anchor)
{
    if (anchor < 0 || anchor > 8)
        return TessalyEngine::Vector2(0.0f, 0.0f);
    // Columns of three, each from the top down.
    const float column = static_cast<float>(anchor / 3) * 0.5f;
    const float row = 1.0f - static_cast<float>(anchor % 3) * 0.5f;
    return TessalyEngine::Vector2(column, row);
}

TessalyEngine::Vector2 HelmTouchLayout::RoundVector(TessalyEngine::Vector2 vector)
{
    // The default rounding mode of nearbyint takes halves to the even neighbour.
    return TessalyEngine::Vector2(std::nearbyint(vector.x), std::nearbyint(vector.y));
}
} // namespace Game
