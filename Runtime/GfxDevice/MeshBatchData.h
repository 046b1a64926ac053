#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include "Runtime/GfxDevice/MeshDrawPreparation.h"

#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// One sub-mesh as the batcher reads it: its own index range and topology, and the triangle-list form of it.
struct SubMeshRange
{
    uint32_t firstByte;
    uint32_t indexCount;
    GfxPrimitiveType topology;
    uint32_t triangleFirstByte;
    uint32_t triangleIndexCount;
    uint32_t firstVertex;
    uint32_t vertexCount;
};

// What the batcher reads of a mesh's shared data; the meshes module's shared mesh data provides it and
// keeps it alive by reference count.
class SharedMeshBatchData : public ThreadSharedObject
{
public:
    ~SharedMeshBatchData() override = default;

    const SubMeshRange* subMeshes = nullptr;
    uint32_t subMeshCount = 0;
    const uint8_t* indexData = nullptr; // 16-bit indices
    uint32_t indexBytes = 0;
    BatchVertexSource vertices = {};
    uint32_t channelMask = 0; // the channels the mesh has
    bool batchable = false;   // small enough to transform on the CPU
};

// The head of a mesh-drawing node's type data (the node's customData): what the device layer's batched
// drawing reads of it. A node whose mesh gives no batch data is drawn by itself through its callback.
struct MeshNodeBatchSource
{
    SharedMeshBatchData* mesh = nullptr;
    // Read for mesh renderers (type 1) only.
    SharedMeshBatchData* additionalStreams = nullptr;
    // Null when the node is not statically batched.
    const void* staticBatch = nullptr;
    int32_t staticBatchId = 0;
};

// Prepares the GPU streams of a mesh node's mesh for the channels, with those of its additional-streams mesh
// when asked, from the node's type data (its customData); false when the data cannot provide them. The
// meshes module registers it; until then no mesh node is drawn batched.
using PrepareMeshStreamsFunction = bool (*)(const void* meshNodeData, bool withAdditionalStreams, uint32_t channelFlags,
                                            MeshDrawBuffers& buffers);
struct MeshStreamsPreparationSlot;
inline void RegisterMeshStreamsPreparation(PrepareMeshStreamsFunction prepare)
{
    ModuleServiceSlot<MeshStreamsPreparationSlot, PrepareMeshStreamsFunction>::Set(prepare);
}
inline PrepareMeshStreamsFunction GetMeshStreamsPreparation()
{
    return ModuleServiceSlot<MeshStreamsPreparationSlot, PrepareMeshStreamsFunction>::Get();
}
bool PrepareMeshStreams(const void* meshNodeData, bool withAdditionalStreams, uint32_t channelFlags,
                        MeshDrawBuffers& buffers);
