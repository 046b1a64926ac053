#pragma once
#include <cstdint>

#include "Runtime/Graphics/Mesh/MeshRenderNodeData.h"

class PageBumpAllocator;
class SharedGfxBuffer;
struct RenderNode;

// A skinned renderer's node record: its mesh's record, for the index buffer, the draw ranges and the other
// streams, and the buffer the skinning pass wrote the deformed first stream to (null: the mesh draws as it
// is). Each holds a reference until the node is released, so a later frame's skinning, which replaces a
// shared output buffer, leaves what this node draws unchanged.
struct SkinnedMeshRenderNodeData
{
    MeshRenderNodeData mesh;
    SharedGfxBuffer* skinnedVertices = nullptr;
};

// Room for the record in the queue's pages; null when they are spent.
SkinnedMeshRenderNodeData* AllocateSkinnedMeshNodeData(PageBumpAllocator& allocator);
// Fills the record from the mesh and the output buffer (may be null) and installs the node's callbacks.
void InstallSkinnedMeshNodeData(RenderNode& node, SkinnedMeshRenderNodeData& data, const Mesh& mesh,
                                SharedGfxBuffer* skinnedVertices, int32_t rendererInstanceID);
// Draws one sub-mesh with the skinned first stream; pass is the applied pass's vertex program.
void DrawSkinnedMeshNode(const RenderNode* nodes, uint32_t nodeIndex, const void* pass, uint32_t subMeshIndex);
void ReleaseSkinnedMeshNode(RenderNode* nodes, uint32_t nodeIndex);
