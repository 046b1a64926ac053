#include "Runtime/GfxDevice/MeshDrawPreparation.h"

namespace
{
PrepareMeshDrawFunction s_PrepareMeshDraw = nullptr;
}

void RegisterMeshDrawPreparation(PrepareMeshDrawFunction prepare)
{
    s_PrepareMeshDraw = prepare;
}

bool PrepareMeshDraw(const void* meshRenderingData, uint32_t channelMask, uint32_t subMeshIndex,
                     MeshDrawBuffers& buffers, DrawBuffersRange& range)
{
    return s_PrepareMeshDraw != nullptr &&
           s_PrepareMeshDraw(meshRenderingData, channelMask, subMeshIndex, buffers, range);
}
