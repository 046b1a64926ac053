#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rect.h"

// One glyph of a dynamic font's texture, in the managed record's field order.
struct CharacterInfo
{
    int32_t index = 0;
    // The glyph's rectangle in the texture, in 0..1; y counts from the texture's first row.
    Rectf uv = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    // The glyph's quad from the pen position, y up: its top-left corner, its width and its (negative)
    // height downwards.
    Rectf vert = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    float width = 0.0f;
    int32_t size = 0;
    int32_t style = 0;
    bool flipped = false;
};
