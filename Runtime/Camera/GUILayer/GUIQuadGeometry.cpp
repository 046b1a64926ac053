#include "Runtime/Camera/GUILayer/GUIQuadGeometry.h"

#include <algorithm>

namespace
{
uint8_t ColorByte(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

void BuildNineSlice(GUIQuadGeometry& out, const float xs[4], const float us[4], const float ys[4], const float vs[4],
                    ColorRGBA32 color)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out.vertices[4 * row + column] = GUIVertex{xs[column], ys[row], 0.0f, color, us[column], vs[row]};
    int n = 0;
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            const auto at = [](int row, int column) { return static_cast<uint16_t>(4 * row + column); };
            const uint16_t triangles[6] = {at(r, c),     at(r + 1, c), at(r, c + 1),
                                           at(r, c + 1), at(r + 1, c), at(r + 1, c + 1)};
            std::copy(triangles, triangles + 6, out.indices + n);
            n += 6;
        }
    }
    out.vertexCount = 16;
    out.indexCount = n;
}

void BuildSingleQuad(GUIQuadGeometry& out, const GUIVertex corners[4])
{
    std::copy(corners, corners + 4, out.vertices);
    const uint16_t indices[6] = {0, 2, 1, 1, 2, 3};
    std::copy(indices, indices + 6, out.indices);
    out.vertexCount = 4;
    out.indexCount = 6;
}

ColorRGBA32 GUIColorBytes(const ColorRGBAf& color)
{
    return ColorRGBA32(ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a));
}
