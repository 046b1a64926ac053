#include "managed/engine/Sprite.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/SpriteCalls.h"

ENGINE_CLASS(Sprite, TessalyEngine::Object) {}

namespace TessalyEngine
{
Bounds Sprite::GetBounds()
{
    Bounds result;
    InternalCalls::SpriteGetBounds(this, &result);
    return result;
}

Rect Sprite::GetRect()
{
    Rect result;
    InternalCalls::SpriteGetRect(this, &result);
    return result;
}

float Sprite::GetPixelsPerUnit()
{
    return InternalCalls::SpriteGetPixelsPerUnit(this);
}

Texture2D* Sprite::GetTexture()
{
    return pravix::Cast<Texture2D>(InternalCalls::SpriteGetTexture(this));
}

Texture2D* Sprite::GetAssociatedAlphaSplitTexture()
{
    return pravix::Cast<Texture2D>(InternalCalls::SpriteGetAssociatedAlphaSplitTexture(this));
}

Rect Sprite::GetTextureRect()
{
    Rect result;
    InternalCalls::SpriteGetTextureRect(this, &result);
    return result;
}

Vector2 Sprite::GetTextureRectOffset()
{
    Vector2 result;
    InternalCalls::SpriteInternalGetTextureRectOffset(this, &result);
    return result;
}

bool Sprite::GetPacked()
{
    return InternalCalls::SpriteGetPacked(this);
}

Vector4 Sprite::GetBorder()
{
    Vector4 result;
    InternalCalls::SpriteGetBorder(this, &result);
    return result;
}
} // namespace TessalyEngine
