#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/MeshBatchData.h"

class Mesh;
class SharedMeshData;
class SharedMeshRenderingData;

// A mesh draw's render-node record, in its queue's pages: the CPU and GPU data of the mesh and of its
// additional-streams mesh (null without one) as they were when the node was made. Each non-null pointer
// holds a reference until the node is released, so later edits of the meshes, which copy before writing,
// leave what the node draws unchanged. Read by the node's draw callbacks on the rendering thread.
struct MeshRenderNodeData
{
    // What the device layer's batched drawing reads: the mesh's shared data when it describes itself for
    // batching (else the node draws by itself), and the additional-streams mesh's. Static-batch fields are
    // the renderer's.
    MeshNodeBatchSource batch;
    SharedMeshData* sharedData = nullptr;
    SharedMeshData* additionalSharedData = nullptr;
    SharedMeshRenderingData* renderingData = nullptr;
    SharedMeshRenderingData* additionalRenderingData = nullptr;
    int32_t rendererInstanceID = 0;
};

// Fills the record with references to the meshes' data; additional may be null. Not statically batched.
void FillMeshRenderNodeData(MeshRenderNodeData& data, const Mesh& mesh, const Mesh* additional,
                            int32_t rendererInstanceID);
// Drops the record's references and empties it.
void ReleaseMeshRenderNodeData(MeshRenderNodeData& data);

// The device layer's mesh draw preparation over a mesh node's record (its customData): its buffers and the
// draw range of the sub-mesh; false without buffers or with more streams than a device draw binds.
bool PrepareMeshNodeDraw(const void* meshNodeData, uint32_t channelMask, uint32_t subMeshIndex,
                         MeshDrawBuffers& buffers, DrawBuffersRange& range);
// The device layer's stream preparation over a mesh node's record: the buffers of its mesh, and of its
// additional-streams mesh when asked; false without buffers or with more streams than a device draw binds.
bool PrepareMeshNodeStreams(const void* meshNodeData, bool withAdditionalStreams, uint32_t channelFlags,
                            MeshDrawBuffers& buffers);
