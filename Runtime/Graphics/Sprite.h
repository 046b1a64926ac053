#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Graphics/SpriteRenderData.h"

// An image cut out of a texture: its rectangle in the source image, pivot, size in world units, nine-slice
// border and ready-made geometry, whose texture coordinates follow where the image landed in the texture.
// The renderers that show it are its users: destroying the sprite makes them forget it. Main thread only.
class Sprite : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(Sprite)

public:
    static constexpr int32_t kClassID = 213;

    Sprite(MemLabel label, ObjectCreationMode creationMode);

    // The stored form; see SpriteTransfer.cpp. A read drops geometry whose triangles name missing vertices.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    // Every user hears that the sprite goes (and stops drawing it), then the list is emptied.
    void CleanupBeforeDestroy() override;

    SpriteRenderData& GetRenderData() { return m_RD; }
    const SpriteRenderData& GetRenderData() const { return m_RD; }
    UserList& GetUsers() { return m_Users; }

    // The local box from the rectangle, not the vertices, moved by offset; 0.1 deep either side.
    AABB GetBounds(const Vector2f& offset, bool flipX, bool flipY) const;
    // The packed image's corners in texture coordinates (left, bottom, right, top); (0, 0, 1, 1) without
    // a texture.
    Vector4f GetOuterUV() const;
    // The corners inside the border; the border counts from the untrimmed rectangle.
    Vector4f GetInnerUV() const;
    // The transparent margins packing trimmed away (left, bottom, right, top), in pixels.
    Vector4f GetPadding() const;
    Vector2f GetMinSize() const { return Vector2f(m_Border.x + m_Border.z, m_Border.y + m_Border.w); }

    // Every loaded sprite regenerates its texture coordinates at its next chance, after textures reloaded.
    static void InvalidateAllUVs();

    Rectf m_Rect{0, 0, 0, 0};
    // The rectangle's centre lies at -m_Offset / m_PixelsToUnits.
    Vector2f m_Offset{0, 0};
    // Left, bottom, right, top widths in pixels from the edges of m_Rect.
    Vector4f m_Border{0, 0, 0, 0};
    Vector2f m_Pivot{0, 0};
    float m_PixelsToUnits = 100.0f;
    // How the geometry was built; kept for the stored form only.
    uint32_t m_Extrude = 0;
    bool m_IsPolygon = false;

private:
    SpriteRenderData m_RD;
    UserList m_Users{this};
};
