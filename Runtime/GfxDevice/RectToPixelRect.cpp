#include "Runtime/GfxDevice/RectToPixelRect.h"

#include <cstdint>

namespace
{
// Floor as truncation, with the largest float below 1 taken off negative values first.
int32_t FloorToInt(float value)
{
    return value >= 0.0f ? static_cast<int32_t>(value) : static_cast<int32_t>(value - 0.99999994f);
}

int32_t TruncateAtZero(float value)
{
    return value <= 0.0f ? 0 : static_cast<int32_t>(value);
}
} // namespace

RectInt RectToPixelRect(const Rectf& rect)
{
    const int32_t x0 = FloorToInt(rect.x + 0.5f);
    const int32_t y0 = FloorToInt(rect.y + 0.5f);
    const int32_t x1 = TruncateAtZero(rect.x + rect.width + 0.5f);
    const int32_t y1 = TruncateAtZero(rect.y + rect.height + 0.5f);
    return RectInt{x0, y0, x1 - x0, y1 - y0};
}
