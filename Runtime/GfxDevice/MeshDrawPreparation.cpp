#include "Runtime/GfxDevice/MeshDrawPreparation.h"

#include "Runtime/GfxDevice/MeshBatchData.h"

namespace
{
PrepareMeshDrawFunction s_PrepareMeshDraw = nullptr;
PrepareMeshStreamsFunction s_PrepareMeshStreams = nullptr;
} // namespace

void RegisterMeshDrawPreparation(PrepareMeshDrawFunction prepare)
{
    s_PrepareMeshDraw = prepare;
}

bool PrepareMeshDraw(const void* meshNodeData, uint32_t channelMask, uint32_t subMeshIndex, MeshDrawBuffers& buffers,
                     DrawBuffersRange& range)
{
    return s_PrepareMeshDraw != nullptr && s_PrepareMeshDraw(meshNodeData, channelMask, subMeshIndex, buffers, range);
}

void RegisterMeshStreamsPreparation(PrepareMeshStreamsFunction prepare)
{
    s_PrepareMeshStreams = prepare;
}

bool PrepareMeshStreams(const void* meshNodeData, bool withAdditionalStreams, uint32_t channelFlags,
                        MeshDrawBuffers& buffers)
{
    return s_PrepareMeshStreams != nullptr && meshNodeData != nullptr &&
           s_PrepareMeshStreams(meshNodeData, withAdditionalStreams, channelFlags, buffers);
}
