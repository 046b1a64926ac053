#pragma once
#include <cstdint>
#include <functional>

namespace mtl
{
// A vertex in window coordinates: pixels from the top-left corner, and depth.
struct WindowVertex
{
    double x, y, z;
};

// Pixels [left, right) × [top, bottom).
struct PixelRect
{
    std::uint32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Calls cover(x, y, z) for each pixel of the rectangle whose centre lies inside the triangle, with the
// depth there. A centre on an edge belongs to the triangle only on its top or left edges, so triangles
// that share an edge cover each pixel along it once. Either winding is covered; a triangle without area
// covers nothing.
void RasterizeTriangle(const WindowVertex (&triangle)[3], const PixelRect& clip,
                       const std::function<void(std::uint32_t, std::uint32_t, double)>& cover);
} // namespace mtl
