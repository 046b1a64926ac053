#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

constexpr int kMaxMeshDrawStreams = 4;

// The device buffers one mesh draw uses.
struct MeshDrawBuffers
{
    GfxBuffer* indexBuffer = nullptr;
    VertexStreamSource streams[kMaxMeshDrawStreams] = {};
    int32_t streamCount = 0;
    VertexDeclaration* declaration = nullptr;
};

// Fills the buffers of a mesh node's mesh and the draw range of its sub-mesh (instance count 0) from the
// node's type data (its customData); false when the mesh has no usable data. The meshes module registers it; until then
// no mesh can be prepared and mesh draws of the device layer are skipped.
using PrepareMeshDrawFunction = bool (*)(const void* meshNodeData, uint32_t channelMask, uint32_t subMeshIndex,
                                         MeshDrawBuffers& buffers, DrawBuffersRange& range);
struct MeshDrawPreparationSlot;
inline void RegisterMeshDrawPreparation(PrepareMeshDrawFunction prepare)
{
    ModuleServiceSlot<MeshDrawPreparationSlot, PrepareMeshDrawFunction>::Set(prepare);
}
inline PrepareMeshDrawFunction GetMeshDrawPreparation()
{
    return ModuleServiceSlot<MeshDrawPreparationSlot, PrepareMeshDrawFunction>::Get();
}
bool PrepareMeshDraw(const void* meshNodeData, uint32_t channelMask, uint32_t subMeshIndex, MeshDrawBuffers& buffers,
                     DrawBuffersRange& range);
