#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/InstancingProperties.h"
#include "Runtime/GfxDevice/MeshBatchData.h"
#include "Runtime/GfxDevice/RenderNode.h"

class GfxDevice;

// The batch callback of mesh renderers' nodes: consecutive nodes of one static batch are drawn with one
// draw over merged index ranges, runs of small meshes are transformed into one dynamic chunk, everything
// else is drawn node by node through its own callback.
void DrawMeshNodesBatched(GfxDevice& device, const RenderNode* queue, const RenderNodeBatch& batch,
                          const uint32_t* channelFlags, const void* pass);

// Small enough to transform on the CPU: at most 300 vertices and 900 vertex attributes.
bool CanDynamicBatch(const SharedMeshBatchData& mesh, uint32_t channelMask, int32_t vertexCount);
// The channel flags with every channel between the lowest and the highest of colour and texture
// coordinates set, so that batched vertices copy them as one block.
uint32_t BatchingChannelMask(uint32_t channelFlags);
