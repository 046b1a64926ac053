#include <cstdio>
#include <type_traits>

#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Sprite.h"

namespace
{
// Vector nodes of the stored form carry this flag in their type trees.
constexpr uint32_t kVectorNodeMetaFlag = 0x200000;

struct StoredVector4
{
    Vector4f& value;

    static const char* GetTypeString() { return "Vector4f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.z, "z");
        transfer.Transfer(value.w, "w");
    }
};

template <class TransferFunction> void TransferVector4(TransferFunction& transfer, Vector4f& value, const char* name)
{
    StoredVector4 field{value};
    transfer.Transfer(field, name, kVectorNodeMetaFlag);
}

// Triangles that name vertices the sprite does not have would send the draw past its vertices.
void DropGeometryNamingMissingVertices(Sprite& sprite, SharedSpriteRenderData& shared)
{
    for (uint16_t index : shared.indices)
    {
        if (index < shared.vertices.size())
            continue;
        char message[256];
        std::snprintf(message, sizeof(message),
                      "Sprite '%s' has a triangle index %u past its %zu vertices; its geometry is dropped",
                      sprite.GetName(), unsigned(index), shared.vertices.size());
        ErrorStringObject(message, sprite.GetInstanceID());
        shared.vertices.clear();
        shared.indices.clear();
        return;
    }
}
} // namespace

// Only the position is stored; the texture coordinate is made again after loading, except from the first
// version, which kept it.
template <> struct SerializeTraits<SpriteVertex>
{
    static constexpr int kVersion = 2;
    static constexpr size_t kMinimumStoredSize = sizeof(Vector3f);
    static const char* GetTypeString() { return "SpriteVertex"; }
    template <class TransferFunction> static void Transfer(SpriteVertex& value, TransferFunction& transfer)
    {
        transfer.SetFieldVersion(kVersion);
        // Arrays grow without constructing their elements: a coordinate not stored starts at zero.
        if constexpr (kIsReadingTransfer<TransferFunction>)
            value.uv = Vector2f(0.0f, 0.0f);
        transfer.Transfer(value.pos, "pos", kVectorNodeMetaFlag);
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            if (transfer.IsStoredVersionAtMost(1))
                transfer.Transfer(value.uv, "uv");
        }
    }
};

template <class TransferFunction> void Sprite::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Rect, "m_Rect");
    transfer.Transfer(m_Offset, "m_Offset", kVectorNodeMetaFlag);
    TransferVector4(transfer, m_Border, "m_Border");
    transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
    transfer.Transfer(m_Pivot, "m_Pivot", kVectorNodeMetaFlag);
    transfer.Transfer(m_Extrude, "m_Extrude");
    transfer.Transfer(m_IsPolygon, "m_IsPolygon");
    transfer.Align();
    transfer.Transfer(m_RD, "m_RD");
    transfer.Align();
    if constexpr (kIsReadingTransfer<TransferFunction>)
        DropGeometryNamingMissingVertices(*this, m_RD.GetSharedData());
}

template <class TransferFunction> void SpriteRenderData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(texture, "texture");
    transfer.Transfer(alphaTexture, "alphaTexture");
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        return;
    // The arrays filled or written are this sprite's alone, whatever render nodes still hold.
    if constexpr (!std::is_same_v<TransferFunction, TypeTreeTransfer>)
        UnshareData();
    SharedSpriteRenderData& shared = GetSharedData();
    transfer.Transfer(shared.vertices, "vertices");
    transfer.Transfer(shared.indices, "indices");
    transfer.Align();
    transfer.Transfer(textureRect, "textureRect");
    transfer.Transfer(textureRectOffset, "textureRectOffset", kVectorNodeMetaFlag);
    transfer.Transfer(settingsRaw, "settingsRaw");
    TransferVector4(transfer, uvTransform, "uvTransform");
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Sprite)
