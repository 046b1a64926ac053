#include "Runtime/Graphics/Sprite.h"

#include <cmath>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Containers/DynamicArray.h"

ClassTypeRecord Sprite::s_TypeRecord;

namespace
{
constexpr float kBoundsHalfDepth = 0.1f;
} // namespace

void Sprite::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Sprite>(&NamedObject::s_TypeRecord, kClassID, "Sprite", "", false));
}

Sprite::Sprite(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}

void Sprite::AwakeAfterLoad(AwakeMode awakeMode)
{
    NamedObject::AwakeAfterLoad(awakeMode);
    m_RD.UpdateUVs(false, m_Pivot, m_Rect);
}

void Sprite::CleanupBeforeDestroy()
{
    m_Users.NotifyAndClear(kUserListResourceDestroyed);
    NamedObject::CleanupBeforeDestroy();
}

AABB Sprite::GetBounds(const Vector2f& offset, bool flipX, bool flipY) const
{
    const float ppu = m_PixelsToUnits;
    float left = (m_Rect.width / ppu) * -0.5f - m_Offset.x / ppu + offset.x;
    float right = (m_Rect.width / ppu) * 0.5f - m_Offset.x / ppu + offset.x;
    float top = (m_Rect.height / ppu) * 0.5f - m_Offset.y / ppu + offset.y;
    float bottom = (m_Rect.height / ppu) * -0.5f - m_Offset.y / ppu + offset.y;
    if (flipX)
    {
        const float oldLeft = left;
        left = -right;
        right = -oldLeft;
    }
    if (flipY)
    {
        const float oldTop = top;
        top = -bottom;
        bottom = -oldTop;
    }
    return AABB(Vector3f((left + right) / 2, (top + bottom) / 2, 0),
                Vector3f(std::fabs(right - left) / 2, std::fabs(top - bottom) / 2, kBoundsHalfDepth));
}

Vector4f Sprite::GetPadding() const
{
    const Rectf& tr = m_RD.textureRect;
    const Vector2f& to = m_RD.textureRectOffset;
    return Vector4f(to.x, to.y, m_Rect.width - (to.x + tr.width), m_Rect.height - (to.y + tr.height));
}

Vector4f Sprite::GetOuterUV() const
{
    const Texture2D* texture = m_RD.texture.Dereference();
    if (texture == nullptr)
        return Vector4f(0, 0, 1, 1);
    float sx = 0;
    float sy = 0;
    texture->GetTexelSize(&sx, &sy);
    const Rectf& tr = m_RD.textureRect;
    return Vector4f(sx * tr.x, sy * tr.y, sx * (tr.x + tr.width), sy * (tr.y + tr.height));
}

Vector4f Sprite::GetInnerUV() const
{
    const Texture2D* texture = m_RD.texture.Dereference();
    if (texture == nullptr)
        return Vector4f(0, 0, 1, 1);
    float sx = 0;
    float sy = 0;
    texture->GetTexelSize(&sx, &sy);
    const Rectf& tr = m_RD.textureRect;
    const Vector2f& to = m_RD.textureRectOffset;
    const Vector4f padding = GetPadding();
    const Vector4f& b = m_Border;
    return Vector4f(sx * (tr.x + b.x - to.x), sy * (tr.y + b.y - to.y), sx * ((tr.x + tr.width) - (b.z - padding.z)),
                    sy * ((tr.y + tr.height) - (b.w - padding.w)));
}

void Sprite::InvalidateAllUVs()
{
    dynamic_array<Object*> sprites(kMemTempAlloc);
    Object::FindObjectsOfType(&s_TypeRecord, sprites, false);
    for (Object* object : sprites)
        static_cast<Sprite*>(object)->m_RD.MarkUVsStale();
}
