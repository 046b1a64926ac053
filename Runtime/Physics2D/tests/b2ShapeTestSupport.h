#pragma once
#include <initializer_list>
#include <vector>

#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"

namespace physics2dtests
{
inline b2PolygonShape MakePolygon(std::initializer_list<b2Vector2> points)
{
    const std::vector<b2Vector2> list(points);
    b2PolygonShape polygon;
    polygon.SetFromPoints(list.data(), static_cast<int>(list.size()));
    return polygon;
}

// An axis-aligned box of half extents hx, hy around the centre.
inline b2PolygonShape MakeBox(float hx, float hy, b2Vector2 centre = {0.0f, 0.0f})
{
    return MakePolygon({centre + b2Vector2(-hx, -hy), centre + b2Vector2(hx, -hy), centre + b2Vector2(hx, hy),
                        centre + b2Vector2(-hx, hy)});
}

inline b2Transform2 At(float x, float y, float angle = 0.0f)
{
    return b2Transform2({x, y}, b2Rotation(angle));
}
} // namespace physics2dtests
