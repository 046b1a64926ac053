#include "Runtime/Core/Geometry/TriangleStrip.h"

namespace trianglestripdetail
{
bool IsDegenerate(const std::uint16_t* triangle)
{
    return triangle[0] == triangle[1] || triangle[2] == triangle[0] || triangle[2] == triangle[1];
}
} // namespace trianglestripdetail

std::uint32_t CountStripTriangles(const std::uint16_t* indices, std::uint32_t count)
{
    std::uint32_t triangles = 0;
    for (std::uint32_t k = 0; k + 2 < count; ++k)
    {
        if (!trianglestripdetail::IsDegenerate(indices + k))
            ++triangles;
    }
    return triangles;
}

void StripToTriangleList(const std::uint16_t* indices, std::uint32_t count, std::uint16_t* out)
{
    for (std::uint32_t k = 0; k + 2 < count; ++k)
    {
        const std::uint16_t* triangle = indices + k;
        if (trianglestripdetail::IsDegenerate(triangle))
            continue;
        const bool odd = (k & 1u) != 0;
        *out++ = odd ? triangle[1] : triangle[0];
        *out++ = odd ? triangle[0] : triangle[1];
        *out++ = triangle[2];
    }
}
