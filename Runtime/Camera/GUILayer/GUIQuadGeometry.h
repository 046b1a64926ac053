#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

// The vertex of every screen quad the GUI draws: position (z 0), colour bytes, one texture coordinate.
struct GUIVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(GUIVertex) == 24);

// Position, colour and the first texture coordinate.
constexpr uint32_t kGUIVertexChannels = 13;

// A nine-slice mesh (4 rows of 4 vertices, 54 indices) or a single quad (4 vertices, 6 indices).
struct GUIQuadGeometry
{
    static constexpr int kMaxVertices = 16;
    static constexpr int kMaxIndices = 54;

    GUIVertex vertices[kMaxVertices];
    uint16_t indices[kMaxIndices];
    int vertexCount = 0;
    int indexCount = 0;
};

// Row by row: vertex 4 × row + column sits at (xs[column], ys[row]) with (us[column], vs[row]).
void BuildNineSlice(GUIQuadGeometry& out, const float xs[4], const float us[4], const float ys[4], const float vs[4],
                    ColorRGBA32 color);
// Corners in the order (x0, y1), (x1, y1), (x0, y0), (x1, y0), drawn as triangles 0 2 1 and 1 2 3.
void BuildSingleQuad(GUIQuadGeometry& out, const GUIVertex corners[4]);

// Each channel clamped to [0, 1], scaled to 255 and rounded.
ColorRGBA32 GUIColorBytes(const ColorRGBAf& color);
