#pragma once

#include "managed/engine/Sprite.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector4.h"

namespace TessalyEngine::Sprites
{
// TessalyEngine.Sprites.DataUtility: what the UI draws sliced sprites from. Rectangles are (x min, y min,
// x max, y max); a null or destroyed sprite raises NullReferenceException.
class DataUtility
{
public:
    DataUtility() = delete;

    // Texture coordinates inside the border; (0, 0, 1, 1) when the sprite's texture is missing.
    static Vector4 GetInnerUV(Sprite* sprite);
    // Texture coordinates of the packed image; (0, 0, 1, 1) when the sprite's texture is missing.
    static Vector4 GetOuterUV(Sprite* sprite);
    // The transparent margins packing cut off (left, bottom, right, top), in pixels.
    static Vector4 GetPadding(Sprite* sprite);
    // The smallest size that keeps the border whole: (left + right, bottom + top).
    static Vector2 GetMinSize(Sprite* sprite);
};
} // namespace TessalyEngine::Sprites
