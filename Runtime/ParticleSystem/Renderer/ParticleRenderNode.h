#pragma once
#include <cstdint>

#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"

class GfxDevice;
class PageBumpAllocator;
struct BatchEntry;
struct RenderNode;
struct RenderNodeBatch;

// A particle node's copy of its renderer's prepared geometry, in the queue's pages: the draws read only
// this and the chunk, never the renderer.
struct ParticleNodeData
{
    ParticleRendererGeometry geometry;
    VertexChannelLayout* layout = nullptr;
    ParticleSystemRenderMode renderMode = kParticleRenderBillboard;
};

// The node's data and draw callbacks; false (the node untouched) when the pages are spent.
bool InstallParticleNodeData(RenderNode& node, PageBumpAllocator& allocator, const ParticleSystemRenderer& renderer);

// The render loop's callbacks: one node alone, or a run of nodes of one stream mask.
void DrawParticleNode(const RenderNode* nodes, uint32_t nodeIndex, const void* pass, uint32_t subMeshIndex);
void DrawParticleNodeBatch(const RenderNode* nodes, const RenderNodeBatch& batch, const void* pass);
// Every billboard entry's quads in one draw of the first node's chunk, in pieces the shared 16-bit quad
// indices reach. Entries of the trail material (sub-mesh 1) draw no particles. shaderChannels' first word
// is the mask the shader reads.
void DrawParticleNodes(GfxDevice& device, const RenderNode* nodes, const BatchEntry* entries, uint32_t count,
                       const uint32_t* shaderChannels);
