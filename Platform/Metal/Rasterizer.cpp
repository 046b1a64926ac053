#include "Platform/Metal/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace mtl
{
namespace
{
// Twice the signed area of (a, b, p): positive when p lies to the right of a → b, y growing downwards.
double Edge(const WindowVertex& a, const WindowVertex& b, double px, double py)
{
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// With the triangle turned so that its area is positive, a top edge runs rightwards and a left edge
// upwards.
bool IsTopLeft(const WindowVertex& a, const WindowVertex& b)
{
    return (a.y == b.y && b.x > a.x) || b.y < a.y;
}
} // namespace

void RasterizeTriangle(const WindowVertex (&triangle)[3], const PixelRect& clip,
                       const std::function<void(std::uint32_t, std::uint32_t, double)>& cover)
{
    WindowVertex v[3] = {triangle[0], triangle[1], triangle[2]};
    double area = Edge(v[0], v[1], v[2].x, v[2].y);
    if (!(std::abs(area) > 0.0) || !std::isfinite(area))
        return;
    if (area < 0.0)
    {
        std::swap(v[1], v[2]);
        area = -area;
    }
    const double minX = std::min({v[0].x, v[1].x, v[2].x}), maxX = std::max({v[0].x, v[1].x, v[2].x});
    const double minY = std::min({v[0].y, v[1].y, v[2].y}), maxY = std::max({v[0].y, v[1].y, v[2].y});
    // Pixel centres x + 0.5 within the bounds, cut by the rectangle.
    const double left = std::max<double>(clip.left, std::ceil(minX - 0.5));
    const double right = std::min<double>(clip.right, std::floor(maxX - 0.5) + 1.0);
    const double top = std::max<double>(clip.top, std::ceil(minY - 0.5));
    const double bottom = std::min<double>(clip.bottom, std::floor(maxY - 0.5) + 1.0);
    const bool topLeft[3] = {IsTopLeft(v[1], v[2]), IsTopLeft(v[2], v[0]), IsTopLeft(v[0], v[1])};
    for (double y = top; y < bottom; ++y)
    {
        for (double x = left; x < right; ++x)
        {
            const double w[3] = {Edge(v[1], v[2], x + 0.5, y + 0.5), Edge(v[2], v[0], x + 0.5, y + 0.5),
                                 Edge(v[0], v[1], x + 0.5, y + 0.5)};
            bool inside = true;
            for (int e = 0; e < 3 && inside; ++e)
                inside = w[e] > 0.0 || (w[e] == 0.0 && topLeft[e]);
            if (inside)
                cover(std::uint32_t(x), std::uint32_t(y), (w[0] * v[0].z + w[1] * v[1].z + w[2] * v[2].z) / area);
        }
    }
}
} // namespace mtl
