#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/RenderNode.h"

class GfxDevice;
class PageBumpAllocator;
class SharedSpriteRenderData;
struct RenderNodeJobState;

// A sprite node's own data, in its queue's pages. The node holds one reference to the geometry (null
// when the sprite has none) until its release.
struct SpriteNodeData
{
    SharedSpriteRenderData* geometry;
    uint8_t flipX;
    uint8_t flipY;
    ColorRGBAf color;
};

// Room for a node's data in the queue's pages; null when they are spent.
SpriteNodeData* AllocateSpriteNodeData(PageBumpAllocator& allocator);
// Stores the data, taking over the geometry reference, and installs the sprite callbacks in the filled node.
void InstallSpriteNodeData(RenderNode& node, SpriteNodeData& data, SharedSpriteRenderData* geometry, bool flipX,
                           bool flipY, const ColorRGBAf& color);

// Draws one sprite node through a dynamic chunk, mirrored by its flips; pass is the applied pass's vertex
// program, whose channels choose the layout (without one nothing is drawn). The caller has set the node's
// world matrix.
void DrawSpriteNode(const RenderNode* nodes, uint32_t nodeIndex, const void* pass, uint32_t subMeshIndex);
// The same on a device, with the shader's channel record as DynamicVBO::DrawChunk reads it.
void DrawSpriteNode(GfxDevice& device, const RenderNode& node, const uint32_t* shaderChannels);
void ReleaseSpriteNode(RenderNode* nodes, uint32_t nodeIndex);

// The node extractors of sprite renderers: the job form leaves renderers whose sprite's texture
// coordinates are stale or whose transform or bounds are dirty to the main-thread form.
void ExtractSpriteNodesOnMainThread(RenderNodeJobState& state);
void ExtractSpriteNodesOnJob(RenderNodeJobState& state);
