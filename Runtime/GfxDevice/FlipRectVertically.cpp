#include "Runtime/GfxDevice/FlipRectVertically.h"

#include <algorithm>

void FlipRectVertically(int32_t rect[4], int32_t targetHeight)
{
    const int32_t y = rect[1];
    const int32_t height = rect[3];
    const int32_t bottom = targetHeight - y - height;
    const int32_t top = targetHeight - y;
    const int32_t flippedY = std::max(0, std::min(bottom, top));
    rect[3] = std::max(0, std::max(bottom, top) - flippedY);
    rect[1] = flippedY;
}
