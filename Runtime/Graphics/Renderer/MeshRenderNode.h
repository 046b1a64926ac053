#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/RenderNode.h"

class GfxDevice;
class MeshRenderer;
class PageBumpAllocator;
struct MeshRenderNodeData;
struct RenderNodeJobState;

// Room for a mesh node's record in the queue's pages; null when they are spent.
MeshRenderNodeData* AllocateMeshNodeData(PageBumpAllocator& allocator);
// Fills the record with references to the renderer's meshes and its static batch, and installs the mesh
// callbacks, the mesh id and the batch flags in the filled node. The renderer has a mesh.
void InstallMeshNodeData(RenderNode& node, MeshRenderNodeData& data, const MeshRenderer& renderer);

// Draws one sub-mesh of a mesh node; pass is the applied pass's vertex program, whose channels are bound
// (without one nothing is drawn). The caller has set the node's world matrix.
void DrawMeshNode(const RenderNode* nodes, uint32_t nodeIndex, const void* pass, uint32_t subMeshIndex);
// The same on a device, for the shader's channel mask.
void DrawMeshNode(GfxDevice& device, const RenderNode& node, uint32_t subMeshIndex, uint32_t shaderChannels);
// The batch callback of mesh nodes: instanced when the batch says so, else through the device layer's
// batched mesh drawing.
void DrawMeshNodeBatch(const RenderNode* nodes, const RenderNodeBatch& batch, const void* pass);
void DrawMeshNodeBatch(GfxDevice& device, const RenderNode* nodes, const RenderNodeBatch& batch,
                       uint32_t shaderChannels, const void* pass);
void ReleaseMeshNode(RenderNode* nodes, uint32_t nodeIndex);

// The node extractors of mesh renderers: the job form leaves renderers whose meshes need an upload or a
// batch description, whose transform or bounds are dirty or whose materials are not ready to the
// main-thread form.
void ExtractMeshNodesOnMainThread(RenderNodeJobState& state);
void ExtractMeshNodesOnJob(RenderNodeJobState& state);
