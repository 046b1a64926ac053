#include "managed/engine/Sprites/DataUtility.h"

#include "managed/engine/InternalCalls/SpriteCalls.h"

namespace TessalyEngine::Sprites
{
Vector4 DataUtility::GetInnerUV(Sprite* sprite)
{
    Vector4 result;
    InternalCalls::DataUtilityGetInnerUV(sprite, &result);
    return result;
}

Vector4 DataUtility::GetOuterUV(Sprite* sprite)
{
    Vector4 result;
    InternalCalls::DataUtilityGetOuterUV(sprite, &result);
    return result;
}

Vector4 DataUtility::GetPadding(Sprite* sprite)
{
    Vector4 result;
    InternalCalls::DataUtilityGetPadding(sprite, &result);
    return result;
}

Vector2 DataUtility::GetMinSize(Sprite* sprite)
{
    Vector2 result;
    InternalCalls::DataUtilityGetMinSize(sprite, &result);
    return result;
}
} // namespace TessalyEngine::Sprites
