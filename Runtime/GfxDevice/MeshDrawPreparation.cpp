#include "Runtime/GfxDevice/MeshDrawPreparation.h"

#include "Runtime/GfxDevice/MeshBatchData.h"

bool PrepareMeshDraw(const void* meshNodeData, uint32_t channelMask, uint32_t subMeshIndex, MeshDrawBuffers& buffers,
                     DrawBuffersRange& range)
{
    const PrepareMeshDrawFunction prepare = GetMeshDrawPreparation();
    return prepare != nullptr && prepare(meshNodeData, channelMask, subMeshIndex, buffers, range);
}

bool PrepareMeshStreams(const void* meshNodeData, bool withAdditionalStreams, uint32_t channelFlags,
                        MeshDrawBuffers& buffers)
{
    const PrepareMeshStreamsFunction prepare = GetMeshStreamsPreparation();
    return prepare != nullptr && meshNodeData != nullptr &&
           prepare(meshNodeData, withAdditionalStreams, channelFlags, buffers);
}
