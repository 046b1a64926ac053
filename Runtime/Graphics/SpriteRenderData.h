#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Graphics/SharedSpriteRenderData.h"
#include "Runtime/Graphics/Texture2D.h"

// Where a sprite's image landed in its texture, and its geometry. The texture coordinates of the geometry
// are derived from the first, never stored. Main thread only; the geometry is read by others through
// references to the shared data.
class SpriteRenderData
{
public:
    // The packing rotations of the settings word.
    enum PackingRotation : uint32_t
    {
        kPackingRotationNone = 0,
        kPackingRotationFlipHorizontal = 1,
        kPackingRotationFlipVertical = 2,
        kPackingRotation180 = 3,
        kPackingRotation90 = 4,
    };

    SpriteRenderData();
    ~SpriteRenderData();
    SpriteRenderData(const SpriteRenderData&) = delete;
    SpriteRenderData& operator=(const SpriteRenderData&) = delete;

    // The current geometry; an empty one is made when there is none.
    SharedSpriteRenderData& GetSharedData();
    // Gives this render data a geometry of its own before it is changed, when others still hold it.
    void UnshareData();
    // Recomputes the vertices' texture coordinates when they are stale or force is set, and the texture
    // is there; without a texture nothing changes and they stay stale.
    void UpdateUVs(bool force, const Vector2f& pivot, const Rectf& rect);

    static const char* GetTypeString() { return "SpriteRenderData"; }
    // The stored form; defined with the sprite's.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    uint32_t GetPackingRotation() const { return (settingsRaw >> 2) & 15; }
    bool AreUVsStale() const { return m_UVsStale; }
    void MarkUVsStale() { m_UVsStale = true; }

    PPtr<Texture2D> texture;
    PPtr<Texture2D> alphaTexture;
    Rectf textureRect{0, 0, 0, 0};
    Vector2f textureRectOffset{0, 0};
    // Bit 0 packed into an atlas, bit 1 rectangle (not tight) packing, bits 2-5 the packing rotation; the
    // other bits are carried as stored.
    uint32_t settingsRaw = 0;
    // texel.x = pos.x * x + y, texel.y = pos.y * z + w.
    Vector4f uvTransform{1, 0, 1, 0};

private:
    bool m_UVsStale = true;
    SharedSpriteRenderData* m_SharedData = nullptr;
};
