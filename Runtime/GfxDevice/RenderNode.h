#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"

class ShaderPropertySheet;
class SharedMeshBatchData;
struct RenderNode;

// The per-renderer rendering state that every visible renderer's node starts with; the node fill copies
// it as blocks, so its order and sizes are the node's.
struct RendererData
{
    // The renderer flags word; the two-bit fields hold their stored values.
    enum Flags : uint16_t
    {
        kRendererTypeMask = 0x3F,
        kCastShadowsShift = 6,
        kCastShadowsMask = 0x3 << kCastShadowsShift,
        kReceiveShadows = 1 << 8,
        kHasLastFramePositions = 1 << 9,
        kMotionVectorsShift = 10,
        kMotionVectorsMask = 0x3 << kMotionVectorsShift,
        kVisible = 1 << 12,
        kExplicitProbeData = 1 << 13,
        kReflectionProbeUsageShift = 14,
        kReflectionProbeUsageMask = 0x3 << kReflectionProbeUsageShift,
    };
    // Bits 0-1 of the probe usage byte; the other bits are carried unchanged.
    enum LightProbeUsage : uint8_t
    {
        kLightProbesOff = 0,
        kBlendProbes = 1,
        kUseProxyVolume = 2,
        kLightProbeUsageMask = 0x3,
    };
    static constexpr uint16_t kNoLightmap = 0xFFFF;
    static constexpr uint32_t kDefaultSortingKey = 0x80008000u;

    explicit RendererData(uint32_t rendererType)
        : rendererFlags(static_cast<uint16_t>((rendererType & kRendererTypeMask) | (1 << kCastShadowsShift) |
                                              kReceiveShadows | (1 << kMotionVectorsShift)))
    {
    }

    uint32_t GetRendererType() const { return rendererFlags & kRendererTypeMask; }

    Matrix4x4f worldMatrix = Matrix4x4f::identity;
    Matrix4x4f prevWorldMatrix = Matrix4x4f::identity;
    AABB worldAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    AABB localAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    uint32_t transformType = 0;
    uint16_t staticBatchFirstSubMesh = 0;
    // 0 when not statically batched.
    uint16_t staticBatchSubMeshCount = 0;
    // (sorting layer value + 0x8000) << 16 | (sorting order + 0x8000).
    uint32_t sortingKey = kDefaultSortingKey;
    // Copied with the block but read nowhere.
    uint32_t unusedWord = 0;
    ShaderPropertySheet* customProperties = nullptr;
    Vector4f lightmapST = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    Vector4f dynamicLightmapST = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    uint16_t lightmapIndex = kNoLightmap;
    uint16_t dynamicLightmapIndex = kNoLightmap;
    // Where the last light-probe tetrahedron search for this renderer ended (-1 none).
    int32_t probeCacheIndex = -1;
    uint16_t rendererFlags;
    uint8_t lightProbeUsage = kLightProbesOff;
};

static_assert(std::is_standard_layout_v<RendererData>);
static_assert(offsetof(RendererData, worldAABB) == 128 && offsetof(RendererData, transformType) == 176);
static_assert(offsetof(RendererData, sortingKey) == 184 && offsetof(RendererData, customProperties) == 192);
static_assert(offsetof(RendererData, lightmapIndex) == 232 && offsetof(RendererData, rendererFlags) == 240);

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
