#include "Runtime/Bindings/SpriteBindings.h"

#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

namespace spritebindingdetail
{
Sprite& SpriteOf(pravix::Object*& sprite)
{
    return *NativeObjectOrThrow<Sprite>(&sprite);
}

// Packed (bit 0) but not as a rectangle (bit 1): the texture rectangle does not describe where the sprite
// lies.
bool IsTightlyPacked(const Sprite& sprite)
{
    return (sprite.GetRenderData().settingsRaw & 3u) == 1u;
}

TessalyEngine::Vector4 ToManaged(const Vector4f& v)
{
    return TessalyEngine::Vector4(v.x, v.y, v.z, v.w);
}
} // namespace spritebindingdetail

using namespace spritebindingdetail;

void SpriteGetBounds(pravix::Object* self, TessalyEngine::Bounds* result)
{
    const AABB bounds = SpriteOf(self).GetBounds(Vector2f(0, 0), false, false);
    const Vector3f& center = bounds.m_Center;
    const Vector3f& extent = bounds.m_Extent;
    result->center = TessalyEngine::Vector3(center.x, center.y, center.z);
    result->extents = TessalyEngine::Vector3(extent.x, extent.y, extent.z);
}

void SpriteGetRect(pravix::Object* self, TessalyEngine::Rect* result)
{
    const Rectf& rect = SpriteOf(self).m_Rect;
    *result = TessalyEngine::Rect(rect.x, rect.y, rect.width, rect.height);
}

float SpriteGetPixelsPerUnit(pravix::Object* self)
{
    return SpriteOf(self).m_PixelsToUnits;
}

pravix::Object* SpriteGetTexture(pravix::Object* self)
{
    return GetOrCreateManagedWrapper(SpriteOf(self).GetRenderData().texture.Dereference());
}

pravix::Object* SpriteGetAssociatedAlphaSplitTexture(pravix::Object* self)
{
    return GetOrCreateManagedWrapper(SpriteOf(self).GetRenderData().alphaTexture.Dereference());
}

void SpriteGetTextureRect(pravix::Object* self, TessalyEngine::Rect* result)
{
    const Sprite& sprite = SpriteOf(self);
    if (IsTightlyPacked(sprite))
        RaiseTessalyException("Sprite is not rectangle-packed. TextureRect is invalid.");
    const Rectf& rect = sprite.GetRenderData().textureRect;
    *result = TessalyEngine::Rect(rect.x, rect.y, rect.width, rect.height);
}

bool SpriteGetPacked(pravix::Object* self)
{
    return (SpriteOf(self).GetRenderData().settingsRaw & 1u) != 0;
}

void SpriteInternalGetTextureRectOffset(pravix::Object* sprite, TessalyEngine::Vector2* result)
{
    const Sprite& native = SpriteOf(sprite);
    if (IsTightlyPacked(native))
        RaiseTessalyException("Sprite is not rectangle-packed. TextureRectOffset is invalid.");
    const Vector2f& offset = native.GetRenderData().textureRectOffset;
    *result = TessalyEngine::Vector2(offset.x, offset.y);
}

void SpriteGetBorder(pravix::Object* self, TessalyEngine::Vector4* result)
{
    *result = ToManaged(SpriteOf(self).m_Border);
}

void DataUtilityGetInnerUV(pravix::Object* sprite, TessalyEngine::Vector4* result)
{
    *result = ToManaged(SpriteOf(sprite).GetInnerUV());
}

void DataUtilityGetOuterUV(pravix::Object* sprite, TessalyEngine::Vector4* result)
{
    *result = ToManaged(SpriteOf(sprite).GetOuterUV());
}

void DataUtilityGetPadding(pravix::Object* sprite, TessalyEngine::Vector4* result)
{
    *result = ToManaged(SpriteOf(sprite).GetPadding());
}

void DataUtilityGetMinSize(pravix::Object* sprite, TessalyEngine::Vector2* result)
{
    const Vector2f size = SpriteOf(sprite).GetMinSize();
    *result = TessalyEngine::Vector2(size.x, size.y);
}
