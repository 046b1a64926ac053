#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/VertexKernels/SkinVertices.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/MeshBatchData.h"
#include "Runtime/Graphics/Mesh/VertexData.h"

// An index range of the mesh's index buffer with its bounds.
struct SubMesh
{
    // The triangle list built at upload for a strip or quad sub-mesh; not serialized.
    uint32_t expandedFirstByte = 0;
    uint32_t expandedIndexCount = 0;
    AABB localAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    // Always even: indices are 16-bit.
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    GfxPrimitiveType topology = kPrimitiveTriangles;
    // The smallest index used and the span up to the largest; both 0 without indices.
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

struct BoneInfluence
{
    float weight[4];
    int32_t boneIndex[4];
};

// The CPU copy of a mesh's geometry, shared by reference with the upload, render nodes and skinning
// jobs, which read it on their own threads for as long as they hold it. Only its mesh writes it, on
// the main thread, and only while it holds the one reference (Mesh::UnshareMeshData).
// Its base is what the device layer's batching reads: pointers into these arrays, so it describes them only
// between UpdateBatchData and the next write, which InvalidateBatchData announces.
class SharedMeshData : public SharedMeshBatchData
{
public:
    // One empty sub-mesh, no indices, no vertices; the skin arrays take the mesh's label.
    explicit SharedMeshData(MemLabel label);
    // Every field, the vertex data into a block of its own; the copy's count starts at 1 and it has no
    // batch description yet.
    SharedMeshData(const SharedMeshData& other);
    SharedMeshData& operator=(const SharedMeshData&) = delete;

    // Describes the sub-meshes, indices and vertices for batching; batchable while the CPU vertices and
    // indices are held. Main thread, by the mesh, while no render node reads the description.
    void UpdateBatchData();
    void InvalidateBatchData() { m_HasBatchData = false; }
    bool HasBatchData() const { return m_HasBatchData; }

    // The skin with 4, 2 or 1 bones per vertex (BoneInfluence, BoneInfluence2 or int32 entries); the
    // smaller forms are derived once and kept until the caches are emptied. Null without a skin or for
    // another count.
    const void* GetSkin(int bonesPerVertex);
    void ClearSkinCaches();

    VertexData m_VertexData;
    // Every sub-mesh's 16-bit indices, in machine order.
    dynamic_array<uint8_t> m_IndexBuffer{kMemVertexData};
    dynamic_array<SubMesh> m_SubMeshes{kMemGeometry};
    dynamic_array<Matrix4x4f> m_BindPose;
    // Empty, or one entry per vertex.
    dynamic_array<BoneInfluence> m_Skin;
    dynamic_array<BoneInfluence2> m_CachedSkin2;
    dynamic_array<int32_t> m_CachedSkin1;

private:
    // The sub-meshes as the batching reads them.
    dynamic_array<SubMeshRange> m_BatchSubMeshes{kMemVertexData};
    bool m_HasBatchData = false;
};
