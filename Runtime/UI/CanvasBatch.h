#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rect.h"

class ShaderPropertySheet;

namespace UI
{
// One vertex of a canvas's geometry: a position in the canvas's drawing space, the tinted colour and
// the first texture coordinate.
struct UIVertex
{
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(UIVertex) == 24);

// A run of a canvas's indices drawn with one material, texture and clip rectangle.
struct CanvasBatch
{
    int32_t materialID;
    int32_t textureID;
    int32_t alphaTextureID;
    bool clipping;
    Rectf clipRect;
    uint32_t firstIndex;
    uint32_t indexCount;
    uint32_t firstVertex;
    uint32_t vertexCount;
    // The batch's textures, one reference; null when it has none.
    ShaderPropertySheet* sheet;
};
} // namespace UI
