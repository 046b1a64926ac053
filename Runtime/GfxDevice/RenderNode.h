#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"

class ShaderPropertySheet;
class SharedMeshBatchData;
struct RenderNode;

// Draws one node by itself: (queue, node index, the pass's data, sub-mesh index).
using RenderNodeCallback = void (*)(const RenderNode* queue, uint32_t nodeIndex, const void* pass,
                                    uint32_t subMeshIndex);

// What the device layer reads of one entry of a render loop's node queue; the render loops fill the queue
// and hand runs of nodes that share a pass to the device layer.
struct RenderNode
{
    enum Flags : uint32_t
    {
        // The transform flips culling; such nodes also stay out of dynamic batching.
        kFlipsCulling = 1u << 2,
    };

    Matrix4x4f objectToWorld;
    uint32_t flags = 0;
    // The renderer's own properties (may be null) and the layout hash copied from them at extraction (0 without).
    const ShaderPropertySheet* properties = nullptr;
    uint32_t propertiesLayoutHash = 0;
    int32_t meshId = 0; // unique per mesh
    float lodFade = 0.0f;
    // The mesh layer's draw data; only the mesh draw preparation reads it.
    const void* meshRenderingData = nullptr;
    // Zero when the node is not statically batched.
    const void* staticBatch = nullptr;
    int32_t staticBatchId = 0;
    // Low 6 bits: 1 mesh renderer (shared mesh data and optional additional streams), 9 and above carry
    // shared mesh data only.
    uint32_t rendererType = 0;
    SharedMeshBatchData* meshData = nullptr;
    SharedMeshBatchData* additionalStreams = nullptr;
    RenderNodeCallback render = nullptr;
};

// One entry of a batch: a node and the sub-mesh to draw.
struct BatchEntry
{
    uint32_t nodeIndex;
    uint32_t subMeshIndex;
};
