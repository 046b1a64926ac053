#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Graphics/Mesh/BlendShapeData.h"
#include "Runtime/Graphics/Mesh/MeshBuffers.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/Graphics/Mesh/SharedMeshRenderingData.h"
#include "Runtime/Graphics/MeshCollisionData.h"

struct MessageDef;
struct MeshRenderNodeData;

// The engine's geometry asset. Its CPU geometry lives in a SharedMeshData that readers on other threads
// hold by reference; every edit first makes that block private, so a holder never sees it change.
// Editing, notification and the users list are main-thread only.
class Mesh : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(Mesh)

public:
    static constexpr int32_t kClassID = 43;
    // Up to 65535 vertices fit the 16-bit indices.
    static constexpr uint32_t kMaxVertexCount = 65535;
    static constexpr int kVersion = 8;

    enum StateBits : uint8_t
    {
        kVerticesDirty = 1,
        kIndicesDirty = 2,
        kDynamic = 4,
        kSecondaryBuffer = 8,
        // The 32-bit colours are said to be in the device's byte order.
        kColorsInDeviceOrder = 16,
    };

    enum SetIndicesFlags : uint32_t
    {
        kIndicesAre16Bit = 1,
        kMarkCollisionDataDirty = 4,
        kOnlyResizeIndexRange = 8,
        kKeepSubMeshBounds = 32,
    };

    Mesh(MemLabel label, ObjectCreationMode creationMode);
    ~Mesh() override;

    // The stored form: the name, the sub-meshes, blend shapes, bind poses and bone names, the flags,
    // the geometry plain or compressed by its level, the bounds and the physics engine's baked meshes.
    // Defined in MeshTransfer.h.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void PostLoadPrepare() override;
    bool IsExcludedFlag() const override { return true; }

    enum MeshBuffersFlags : uint32_t
    {
        // Append the streams to those already collected, without default streams or a declaration.
        kAppendMeshBuffers = 1,
    };

    // GPU buffers, main thread. The upload fills the device buffers from the dirty parts of the CPU data,
    // handing the device pointers into the block it keeps referenced until the device is done.
    void UploadMeshData();
    void UploadIfDirty();
    // Before render nodes are made from the mesh, main thread: uploads when dirty and describes the CPU
    // data for the device layer's batching. A node made from a mesh that is not ready draws by itself.
    void PrepareForNodes();
    // Whether nodes can be made without the main thread's preparation, as extraction jobs do.
    bool IsReadyForNodes() const;
    void UnshareRenderingData();
    void UnloadMeshData();
    // What a draw of the requested channels binds; false when there is neither an index buffer nor a stream.
    bool GetMeshBuffers(MeshBuffers& buffers, uint32_t requestedChannels, const Mesh* additionalStreams,
                        uint32_t flags);
    // The index range of the sub-mesh, clamped to the last one: quads drawn as their triangle lists
    // unless tessellating, strips natively unless tessellating.
    DrawBuffersRange GetSubMeshDrawRange(size_t subMesh, bool tessellating) const;
    const SharedMeshRenderingData& GetRenderingData() const { return *m_RenderingData; }
    // The skin of that form (1, 2 or 4 bones per vertex) as a static vertex buffer for GPU skinning, made
    // on the first request; null without such a skin or before the indices are on the device.
    GfxBuffer* GetGPUBoneWeights(int bonesPerVertex);
    // A reference for a render node, who drops it (label "VertexData") when released.
    SharedMeshRenderingData* AcquireRenderingData() const;
    // The same from a render-node record, which is built after the upload: it never uploads, and reads only
    // what the record holds, so it runs in the node draw callbacks on any thread.
    static bool GetNodeMeshBuffers(const MeshRenderNodeData& node, uint32_t requestedChannels, MeshBuffers& buffers,
                                   uint32_t flags);
    // The node's buffers and its sub-mesh's draw range (clamped to the last sub-mesh); false when the node
    // has no buffers.
    static bool GetNodeDrawRange(const MeshRenderNodeData& node, uint32_t requestedChannels, size_t subMesh,
                                 MeshBuffers& buffers, DrawBuffersRange& range);

    // Queries.
    uint32_t GetVertexCount() const { return m_SharedData->m_VertexData.GetVertexCount(); }
    size_t SubMeshCount() const { return m_SharedData->m_SubMeshes.size(); }
    bool HasChannel(int channel) const { return m_SharedData->m_VertexData.HasChannel(channel); }
    uint32_t GetChannelMask() const { return m_SharedData->m_VertexData.GetChannelMask(); }
    const SharedMeshData& GetSharedMeshData() const { return *m_SharedData; }
    // A reference for a reader on another thread, who drops it (label "VertexData") when done.
    SharedMeshData* AcquireSharedMeshData() const;
    const SubMesh& GetSubMesh(size_t index) const { return m_SharedData->m_SubMeshes[index]; }
    // {null, 0} at both ends when the channel has another format or fewer components.
    StridedPointer GetChannelBegin(int channel, uint8_t format, uint8_t minimumDimension) const;
    StridedPointer GetChannelEnd(int channel, uint8_t format, uint8_t minimumDimension) const;
    // Null when the index buffer is empty or the sub-mesh starts outside it.
    const uint16_t* GetSubMeshIndexPointer(size_t subMesh) const;
    // One Float32 × 3 position per vertex, converted from the stored format.
    void GetVertices(Vector3f* destination) const;
    // One colour per vertex: UNorm8 × 4 bytes as stored, other formats converted.
    void GetColors32(ColorRGBA32* destination) const;
    // One Float32 × 4 colour per vertex, converted from the stored format.
    void GetColors(ColorRGBAf* destination) const;
    // The channel of every vertex as Float32 × dimension (1 to 4), converted from the stored format; a
    // missing component reads as the channel's default.
    void CopyVertexChannel(int channel, uint8_t dimension, float* destination) const;
    bool GetIndices(dynamic_array<int32_t>& destination, size_t subMesh) const;

    // Channel editing; a failure reports, changes nothing and answers false.
    bool SetVertices(const Vector3f* vertices, size_t count);
    bool SetNormals(const Vector3f* normals, size_t count);
    bool SetTangents(const Vector4f* tangents, size_t count);
    bool SetColors32(const ColorRGBA32* colors, size_t count);
    bool SetColors(const ColorRGBAf* colors, size_t count);
    // uvIndex 0-3 and dimension 1-4; anything else does nothing at all.
    bool SetUVs(int uvIndex, const float* uvs, int dimension, size_t count);

    bool SetIndices(const void* indices, uint32_t count, size_t subMesh, GfxPrimitiveType topology, uint32_t flags);
    // Reports and answers false where SetIndices would refuse these indices for any sub-mesh, so that a
    // caller can check them before it changes the sub-meshes.
    bool CanSetIndices(const void* indices, uint32_t count, GfxPrimitiveType topology, uint32_t flags) const;
    void SetSubMeshCount(size_t count, bool recalculateBounds);

    // Layout changes: neither unshare nor mark anything dirty but ResizeVertices; callers do.
    void ResizeVertices(uint32_t vertexCount, uint32_t channels, uint32_t forcedChannels,
                        const ChannelFormat formats[kVertexChannelCount],
                        const uint32_t streamMasks[kVertexStreamCount]);
    void AddChannel(int channel);
    void SetChannelFormat(int channel, uint8_t format, uint8_t dimension);
    void RemoveChannel(int channel);
    // A skinned or blend-shaped mesh keeps the rewritten channels apart from the rest; any other keeps
    // its streams 1-3 and puts every other channel into stream 0.
    void GetStreamLayout(uint32_t streamMasks[kVertexStreamCount]) const;

    void RecalculateBounds();
    void RecalculateSubMeshBounds(size_t subMesh);
    void Clear(bool keepVertexLayout);
    void MarkDynamic();
    // This mesh becomes the source's geometry transformed by the matrix (bounds left to the caller).
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);
    void SwapIndexBufferBytes();

    // Makes the shared block this mesh's alone, copying it when others hold it.
    void UnshareMeshData();
    bool CheckBoneIndices(int boneCount);

    void SetChannelsDirty(uint32_t vertexChannels, bool indicesChanged);
    void NotifyUsers(const MessageDef& message);
    void ResetCaches();

    // The device order and the stored order of 32-bit colours hold the same bytes, so these only keep the
    // colour-order flag: cleared for the stored order, the device's preference for UNorm8 colours.
    void ConvertColorsToSerializedOrder();
    void SyncColorOrderWithDevice();
    void ConvertUnsupportedVertexFormats();

    // The users: every object that draws or reads this mesh links a node here to hear of its changes.
    UserList& GetUsers() { return m_Users; }

    // The shared block's fields for the loading code, after UnshareMeshData.
    SharedMeshData& GetWritableSharedMeshData() { return *m_SharedData; }
    BlendShapeData& GetBlendShapeData() { return m_Shapes; }
    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    uint8_t GetStateBits() const { return m_StateBits; }
    void ClearDirtyBits() { m_StateBits &= ~(kVerticesDirty | kIndicesDirty); }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    void SetKeepVertices(bool keep) { m_KeepVertices = keep; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    int32_t GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int32_t flags) { m_MeshUsageFlags = flags; }
    MeshCollisionData& GetCollisionData() { return m_CollisionData; }
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    dynamic_array<uint32_t>& GetBoneNameHashes() { return m_BoneNameHashes; }
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    void SetRootBoneNameHash(uint32_t hash) { m_RootBoneNameHash = hash; }
    uint32_t GetMeshIndex() const { return m_MeshIndex; }
    // The mesh filter this mesh was made for as that filter's own copy; 0 for a shared mesh.
    int32_t GetInstantiatingFilter() const { return m_InstantiatingFilter; }
    void SetInstantiatingFilter(int32_t filterInstanceID) { m_InstantiatingFilter = filterInstanceID; }

private:
    bool CheckChannelArray(int channel, const void* values, size_t count);
    void WriteChannel(int channel, const void* values, size_t elementSize);
    bool IndexSourcePresent(const void* indices, uint32_t count, uint32_t flags) const;
    bool IndexValuesFit(const void* indices, uint32_t count, GfxPrimitiveType topology, uint32_t flags) const;
    void ResizeSubMeshIndexRange(size_t subMesh, uint32_t count);
    void UpdateSubMeshVertexRange(size_t subMesh);
    void ComputeSubMeshBounds(size_t subMesh);
    void DeleteGPUBoneWeights();
    // After a read: drops stored parts whose counts or indices reach outside the data, with an error.
    void RefuseInconsistentStoredGeometry();
    // After a read: hands non-empty baked meshes to the physics module.
    void AdoptBakedCollisionMeshes(const dynamic_array<uint8_t>& convex, const dynamic_array<uint8_t>& triangle);

    SharedMeshData* m_SharedData;
    SharedMeshRenderingData* m_RenderingData;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    uint8_t m_StateBits = kVerticesDirty | kIndicesDirty;
    AABB m_LocalAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    BlendShapeData m_Shapes;
    dynamic_array<uint32_t> m_BoneNameHashes{kMemGeometry};
    uint32_t m_RootBoneNameHash = 0;
    // 0 stores the geometry as it is, 1-3 quantized by that level.
    uint8_t m_MeshCompression = 0;
    // The largest bone index of the skin; -1 not yet computed, -2 a negative index seen.
    int32_t m_MaxBoneIndex = -1;
    // By bones per vertex 1, 2 and 4; deleted with the skin caches.
    GfxBuffer* m_GPUBoneWeights[3] = {};
    MeshCollisionData m_CollisionData;
    int32_t m_MeshUsageFlags = 0;
    // The mesh's identity in render nodes, from the mesh index allocator; 0 until first awake.
    uint32_t m_MeshIndex = 0;
    int32_t m_InstantiatingFilter = 0;
    UserList m_Users;
};
