#pragma once
#include <cstdint>

#include "managed/engine/Vector2.h"

namespace TessalyEngine::UI
{
// The x component for axis 0, the y component for axis 1, to read or write.
inline float& AxisComponent(Vector2& v, int32_t axis)
{
    return axis == 0 ? v.x : v.y;
}
} // namespace TessalyEngine::UI
