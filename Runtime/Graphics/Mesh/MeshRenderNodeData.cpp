#include "Runtime/Graphics/Mesh/MeshRenderNodeData.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Graphics/Mesh/Mesh.h"

void FillMeshRenderNodeData(MeshRenderNodeData& data, const Mesh& mesh, const Mesh* additional,
                            int32_t rendererInstanceID)
{
    data.batch = MeshNodeBatchSource{};
    data.sharedData = mesh.AcquireSharedMeshData();
    data.renderingData = mesh.AcquireRenderingData();
    data.additionalSharedData = additional != nullptr ? additional->AcquireSharedMeshData() : nullptr;
    data.additionalRenderingData = additional != nullptr ? additional->AcquireRenderingData() : nullptr;
    data.rendererInstanceID = rendererInstanceID;
    data.batch.mesh = data.sharedData->HasBatchData() ? data.sharedData : nullptr;
    data.batch.additionalStreams = data.additionalSharedData;
}

void ReleaseMeshRenderNodeData(MeshRenderNodeData& data)
{
    for (SharedMeshData** shared : {&data.sharedData, &data.additionalSharedData})
    {
        if (*shared != nullptr)
            (*shared)->DropReference(kMemVertexData);
        *shared = nullptr;
    }
    for (SharedMeshRenderingData** rendering : {&data.renderingData, &data.additionalRenderingData})
    {
        if (*rendering != nullptr)
            (*rendering)->DropReference(kMemVertexData);
        *rendering = nullptr;
    }
}

namespace meshrendernodedatadetail
{
bool CopyDrawBuffers(const MeshBuffers& collected, MeshDrawBuffers& buffers)
{
    if (collected.streamCount > kMaxMeshDrawStreams)
        return false;
    buffers.indexBuffer = collected.indexBuffer;
    buffers.streamCount = collected.streamCount;
    std::copy(collected.streams, collected.streams + collected.streamCount, buffers.streams);
    buffers.declaration = collected.declaration;
    return true;
}
} // namespace meshrendernodedatadetail

bool PrepareMeshNodeDraw(const void* meshNodeData, uint32_t channelMask, uint32_t subMeshIndex,
                         MeshDrawBuffers& buffers, DrawBuffersRange& range)
{
    if (meshNodeData == nullptr)
        return false;
    MeshBuffers collected;
    return Mesh::GetNodeDrawRange(*static_cast<const MeshRenderNodeData*>(meshNodeData), channelMask, subMeshIndex,
                                  collected, range) &&
           meshrendernodedatadetail::CopyDrawBuffers(collected, buffers);
}

bool PrepareMeshNodeStreams(const void* meshNodeData, bool withAdditionalStreams, uint32_t channelFlags,
                            MeshDrawBuffers& buffers)
{
    if (meshNodeData == nullptr)
        return false;
    // A view of the record, without the additional mesh when not asked; it takes no references.
    MeshRenderNodeData node = *static_cast<const MeshRenderNodeData*>(meshNodeData);
    if (!withAdditionalStreams)
    {
        node.additionalSharedData = nullptr;
        node.additionalRenderingData = nullptr;
    }
    MeshBuffers collected;
    return Mesh::GetNodeMeshBuffers(node, channelFlags, collected, 0) &&
           meshrendernodedatadetail::CopyDrawBuffers(collected, buffers);
}
