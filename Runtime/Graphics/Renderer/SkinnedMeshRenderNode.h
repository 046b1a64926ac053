#pragma once
#include <cstdint>

class Mesh;
class PageBumpAllocator;
class SharedGfxBuffer;
struct RenderNode;
struct SkinnedMeshRenderNodeData;

// Room for the record in the queue's pages; null when they are spent.
SkinnedMeshRenderNodeData* AllocateSkinnedMeshNodeData(PageBumpAllocator& allocator);
// Fills the record from the mesh and the output buffer (may be null) and installs the node's callbacks.
void InstallSkinnedMeshNodeData(RenderNode& node, SkinnedMeshRenderNodeData& data, const Mesh& mesh,
                                SharedGfxBuffer* skinnedVertices, int32_t rendererInstanceID);
// Draws one sub-mesh with the skinned first stream; pass is the applied pass's vertex program.
void DrawSkinnedMeshNode(const RenderNode* nodes, uint32_t nodeIndex, const void* pass, uint32_t subMeshIndex);
void ReleaseSkinnedMeshNode(RenderNode* nodes, uint32_t nodeIndex);
