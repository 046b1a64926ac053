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

bool PrepareMeshNodeDraw(const void* meshNodeData, uint32_t channelMask, uint32_t subMeshIndex,
                         MeshDrawBuffers& buffers, DrawBuffersRange& range)
{
    if (meshNodeData == nullptr)
        return false;
    MeshBuffers collected;
    if (!Mesh::GetNodeDrawRange(*static_cast<const MeshRenderNodeData*>(meshNodeData), channelMask, subMeshIndex,
                                collected, range) ||
        collected.streamCount > kMaxMeshDrawStreams)
        return false;
    buffers.indexBuffer = collected.indexBuffer;
    buffers.streamCount = collected.streamCount;
    std::copy(collected.streams, collected.streams + collected.streamCount, buffers.streams);
    buffers.declaration = collected.declaration;
    return true;
}
