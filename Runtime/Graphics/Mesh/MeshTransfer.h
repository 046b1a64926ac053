#pragma once
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/Graphics/Mesh/CompressedMesh.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/VertexDataTransfer.h"

namespace meshtransferdetail
{
// Vector nodes inside the mesh's records carry this flag in their type trees.
constexpr uint32_t kVectorNodeMetaFlag = 0x200000;

// Bounds stored as "AABB" whose two vectors carry the vector flag.
struct StoredBounds
{
    AABB& box;

    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(box.m_Center, "m_Center", kVectorNodeMetaFlag);
        transfer.Transfer(box.m_Extent, "m_Extent", kVectorNodeMetaFlag);
    }
};

template <class TransferFunction>
void TransferBounds(TransferFunction& transfer, AABB& box, const char* name, uint32_t metaFlags)
{
    StoredBounds field{box};
    transfer.Transfer(field, name, metaFlags);
}

// The vertex data as the mesh's field.
struct StoredVertexData
{
    VertexData& data;
    const NamedObject* owner;

    static const char* GetTypeString() { return "VertexData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { data.Transfer(transfer, owner); }
};

// The per-channel arrays of meshes stored before the vertex data had its own record.
struct LegacyVector4
{
    float x, y, z, w;

    static const char* GetTypeString() { return "Vector4f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

struct LegacyVertexArrays
{
    dynamic_array<Vector3f> vertices{kMemTempAlloc};
    dynamic_array<Vector2f> uv{kMemTempAlloc};
    dynamic_array<Vector2f> uv1{kMemTempAlloc};
    dynamic_array<LegacyVector4> tangents{kMemTempAlloc};
    dynamic_array<Vector3f> normals{kMemTempAlloc};
    dynamic_array<ColorRGBA32> colors{kMemTempAlloc};

    void Read(SafeReadTransfer& transfer)
    {
        transfer.Transfer(vertices, "m_Vertices", kMetaCompactForm);
        transfer.Transfer(uv, "m_UV", kMetaCompactForm);
        transfer.Transfer(uv1, "m_UV1", kMetaCompactForm);
        transfer.Transfer(tangents, "m_Tangents", kMetaCompactForm);
        transfer.Transfer(normals, "m_Normals", kMetaCompactForm);
        transfer.Transfer(colors, "m_Colors", kMetaCompactForm);
    }
};

// Gives the mesh the arrays' vertex count and channels and copies what each array holds.
void AdoptLegacyVertexArrays(Mesh& mesh, const LegacyVertexArrays& arrays);
} // namespace meshtransferdetail

template <> struct SerializeTraits<SubMesh>
{
    static constexpr int kVersion = 2;
    static const char* GetTypeString() { return "SubMesh"; }
    template <class TransferFunction> static void Transfer(SubMesh& value, TransferFunction& transfer)
    {
        transfer.SetFieldVersion(kVersion);
        transfer.Transfer(value.firstByte, "firstByte");
        transfer.Transfer(value.indexCount, "indexCount");
        int32_t topology = value.topology;
        transfer.Transfer(topology, "topology");
        value.topology = static_cast<GfxPrimitiveType>(topology);
        transfer.Transfer(value.firstVertex, "firstVertex");
        transfer.Transfer(value.vertexCount, "vertexCount");
        meshtransferdetail::TransferBounds(transfer, value.localAABB, "localAABB", kNoMetaFlags);
        // Version 1 knew only triangle lists and strips.
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            if (transfer.IsStoredVersionAtMost(1))
            {
                uint32_t isTriStrip = 0;
                transfer.Transfer(isTriStrip, "isTriStrip");
                value.topology = isTriStrip != 0 ? kPrimitiveTriangleStrip : kPrimitiveTriangles;
            }
        }
    }
};

template <> struct SerializeTraits<Matrix4x4f>
{
    static const char* GetTypeString() { return "Matrix4x4f"; }
    // Row by row, while memory holds the matrix column by column.
    template <class TransferFunction> static void Transfer(Matrix4x4f& value, TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; row++)
            for (int column = 0; column < 4; column++)
                transfer.Transfer(value.Get(row, column), kNames[row * 4 + column]);
    }
};

template <> struct SerializeTraits<BoneInfluence>
{
    static constexpr size_t kMinimumStoredSize = sizeof(BoneInfluence);
    static const char* GetTypeString() { return "BoneInfluence"; }
    template <class TransferFunction> static void Transfer(BoneInfluence& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.weight[0], "weight[0]");
        transfer.Transfer(value.weight[1], "weight[1]");
        transfer.Transfer(value.weight[2], "weight[2]");
        transfer.Transfer(value.weight[3], "weight[3]");
        transfer.Transfer(value.boneIndex[0], "boneIndex[0]");
        transfer.Transfer(value.boneIndex[1], "boneIndex[1]");
        transfer.Transfer(value.boneIndex[2], "boneIndex[2]");
        transfer.Transfer(value.boneIndex[3], "boneIndex[3]");
    }
};

template <> struct SerializeTraits<BlendShapeVertex>
{
    static const char* GetTypeString() { return "BlendShapeVertex"; }
    template <class TransferFunction> static void Transfer(BlendShapeVertex& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.vertex, "vertex", meshtransferdetail::kVectorNodeMetaFlag);
        transfer.Transfer(value.normal, "normal", meshtransferdetail::kVectorNodeMetaFlag);
        transfer.Transfer(value.tangent, "tangent", meshtransferdetail::kVectorNodeMetaFlag);
        transfer.Transfer(value.index, "index");
    }
};

template <> struct SerializeTraits<MeshBlendShape>
{
    static const char* GetTypeString() { return "MeshBlendShape"; }
    template <class TransferFunction> static void Transfer(MeshBlendShape& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.firstVertex, "firstVertex");
        transfer.Transfer(value.vertexCount, "vertexCount");
        transfer.Transfer(value.hasNormals, "hasNormals");
        transfer.Transfer(value.hasTangents, "hasTangents");
        transfer.Align();
    }
};

template <> struct SerializeTraits<MeshBlendShapeChannel>
{
    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    template <class TransferFunction> static void Transfer(MeshBlendShapeChannel& value, TransferFunction& transfer)
    {
        const char* current = value.name.c_str() != nullptr ? value.name.c_str() : "";
        TransferStoredName(transfer, current, "name", kNoMetaFlags,
                           [&value](const char* text) { value.name.Assign(text, kMemGeometry); });
        transfer.Transfer(value.nameHash, "nameHash");
        transfer.Transfer(value.frameIndex, "frameIndex");
        transfer.Transfer(value.frameCount, "frameCount");
    }
};

template <> struct SerializeTraits<BlendShapeData>
{
    static const char* GetTypeString() { return "BlendShapeData"; }
    template <class TransferFunction> static void Transfer(BlendShapeData& value, TransferFunction& transfer)
    {
        transfer.Transfer(value.vertices, "vertices");
        transfer.Transfer(value.shapes, "shapes");
        transfer.Transfer(value.channels, "channels");
        transfer.Transfer(value.fullWeights, "fullWeights");
    }
};

template <class TransferFunction> void Mesh::Transfer(TransferFunction& transfer)
{
    using namespace meshtransferdetail;
    NamedObject::Transfer(transfer);
    // The mesh holds no references.
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        return;
    else
    {
        constexpr bool kReads = kIsReadingTransfer<TransferFunction>;
        constexpr bool kSafeRead = std::is_same_v<TransferFunction, SafeReadTransfer>;
        transfer.SetFieldVersion(kVersion);
        UnshareMeshData();
        const bool colorsInDeviceOrder = (m_StateBits & kColorsInDeviceOrder) != 0;
        ConvertColorsToSerializedOrder();

        SharedMeshData& shared = *m_SharedData;
        transfer.Transfer(shared.m_SubMeshes, "m_SubMeshes", kMetaCompactForm);
        transfer.Transfer(m_Shapes, "m_Shapes", kMetaCompactForm);
        transfer.Transfer(shared.m_BindPose, "m_BindPose", kMetaCompactForm);
        transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes", kMetaCompactForm);
        transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash", kMetaCompactForm);
        transfer.Transfer(m_MeshCompression, "m_MeshCompression", kMetaCompactForm);
        transfer.Transfer(m_IsReadable, "m_IsReadable", kMetaCompactForm);
        transfer.Transfer(m_KeepVertices, "m_KeepVertices", kMetaCompactForm);
        transfer.Transfer(m_KeepIndices, "m_KeepIndices", kMetaCompactForm);
        transfer.Align();

        // A clone in memory copies the geometry exactly.
        const bool compressed = m_MeshCompression != 0 && (transfer.GetFlags() & kTransferCopyingInMemory) == 0;
        const bool plainGeometry = !compressed && !std::is_same_v<TransferFunction, TypeTreeTransfer>;
        dynamic_array<uint8_t> unusedIndices(kMemTempAlloc);
        dynamic_array<BoneInfluence> unusedSkin(kMemTempAlloc);
        VertexData unusedVertices;
        const bool swapped = std::is_same_v<TransferFunction, ReadSwappedTransfer> ||
                             (kSafeRead && (transfer.GetFlags() & kTransferOptionReadSwapped) != 0);

        TransferAlignedByteArray(transfer, plainGeometry ? shared.m_IndexBuffer : unusedIndices, "m_IndexBuffer",
                                 kMetaCompactForm);
        if (kReads && plainGeometry && swapped)
            SwapIndexBufferBytes();
        transfer.Transfer(plainGeometry ? shared.m_Skin : unusedSkin, "m_Skin", kMetaCompactForm);
        bool legacyVertices = false;
        if constexpr (kSafeRead)
            legacyVertices = plainGeometry && transfer.IsStoredVersionAtMost(5);
        if (legacyVertices)
        {
            if constexpr (kSafeRead)
            {
                LegacyVertexArrays arrays;
                arrays.Read(transfer);
                AdoptLegacyVertexArrays(*this, arrays);
            }
        }
        else
        {
            StoredVertexData vertexField{plainGeometry ? shared.m_VertexData : unusedVertices, this};
            transfer.Transfer(vertexField, "m_VertexData", kMetaCompactForm);
            if (kReads && plainGeometry && swapped)
                shared.m_VertexData.SwapEndianness();
        }
        transfer.Align();

        CompressedMesh compressedMesh;
        if constexpr (std::is_same_v<TransferFunction, WriteTransfer>)
        {
            // Levels above the table's are written with the strongest level's sizes.
            if (compressed)
                CompressedMesh::Compress(compressedMesh, *this,
                                         *CompressedMesh::BitSizesForLevel(
                                             std::min<int>(m_MeshCompression, CompressedMesh::kMaxCompressionLevel)));
        }
        transfer.Transfer(compressedMesh, "m_CompressedMesh", kMetaCompactForm);
        if constexpr (kReads)
        {
            bool stored = true;
            if constexpr (kSafeRead)
                stored = transfer.DidCloseField();
            if (compressed && stored)
                CompressedMesh::Decompress(compressedMesh, *this);
        }

        if (colorsInDeviceOrder &&
            m_SharedData->m_VertexData.GetChannel(kVertexChannelColor).format == kVertexFormatUNorm8)
            m_StateBits |= kColorsInDeviceOrder;

        TransferBounds(transfer, m_LocalAABB, "m_LocalAABB", kMetaCompactForm);
        transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags", kMetaCompactForm);
        // Written empty: the cooked forms are the physics engine's, made on the device that runs it.
        dynamic_array<uint8_t> bakedConvex(kMemTempAlloc);
        dynamic_array<uint8_t> bakedTriangle(kMemTempAlloc);
        TransferAlignedByteArray(transfer, bakedConvex, "m_BakedConvexCollisionMesh", kMetaCompactForm);
        TransferAlignedByteArray(transfer, bakedTriangle, "m_BakedTriangleCollisionMesh", kMetaCompactForm);
        if constexpr (kReads)
        {
            RefuseInconsistentStoredGeometry();
            AdoptBakedCollisionMeshes(bakedConvex, bakedTriangle);
        }
    }
}
