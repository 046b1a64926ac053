#pragma once

#include "managed/engine/Bounds.h"
#include "managed/engine/Object.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector4.h"

namespace TessalyEngine
{
// TessalyEngine.Sprite: an image cut out of a texture. Everything it answers is native; the struct
// results are copied out of the internal calls.
class Sprite : public Object
{
    PRAVIX_OBJECT(Sprite, Object)
public:
    Sprite() = default;

    // The local box, centred on the pivot; 0.1 deep either side.
    Bounds GetBounds();
    // In pixels of the source texture.
    Rect GetRect();
    float GetPixelsPerUnit();
    Texture2D* GetTexture();
    Texture2D* GetAssociatedAlphaSplitTexture();
    // Where the sprite lies in the texture it is packed into; TessalyException for a tightly packed one.
    Rect GetTextureRect();
    // The texture rectangle's lower-left corner within the rect; TessalyException for a tightly packed one.
    Vector2 GetTextureRectOffset();
    bool GetPacked();
    // Left, bottom, right, top, in pixels.
    Vector4 GetBorder();
};
} // namespace TessalyEngine
