#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"

class BaseRenderer;
class ShaderPropertySheet;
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

class SharedMaterialData;
struct BatchEntry;

// Draws one node by itself: (the queue's nodes, node index, the pass's data, sub-mesh index). The caller
// has set the world matrix.
using RenderNodeCallback = void (*)(const RenderNode* nodes, uint32_t nodeIndex, const void* pass,
                                    uint32_t subMeshIndex);
struct RenderNodeBatch;
// Draws several compatible nodes at once: (the queue's nodes, the batch, pass data).
using RenderNodeBatchCallback = void (*)(const RenderNode* nodes, const RenderNodeBatch& batch, const void* pass);
// Releases the node's type data when its queue is destroyed.
using RenderNodeCleanupCallback = void (*)(RenderNode* nodes, uint32_t nodeIndex);

// One material of a node: a counted reference to the material's shared data, and its custom render queue
// (-1 for the default material that stands in for a material that is gone).
struct NodeMaterial
{
    SharedMaterialData* sharedData;
    int32_t customRenderQueue;
};

// Where a node's light probes are blended from: up to four probes of one tetrahedron with their weights.
struct NodeProbeSample
{
    float weights[4] = {};
    // The tetrahedron found; written back to the renderer as its next search start.
    int32_t tetrahedronIndex = -1;
};

// One visible renderer of one render: everything a draw needs, filled from the renderer when its camera's
// or light's node queue is built, and read by the render loops and the device layer's batched drawing.
struct RenderNode
{
    enum Kind : uint32_t
    {
        kRendererNode = 0,
        kProjectorNode = 1,
    };
    enum TransformFlags : uint32_t
    {
        // A mirrored transform: the draw flips culling, and such nodes stay out of dynamic batching.
        kFlipsCulling = 1u << 2,
    };
    enum BatchFlags : uint32_t
    {
        kMayJoinGroup = 1u << 0,
        kMayDrawInstanced = 1u << 1,
    };

    // From worldMatrix to lightProbeUsage the layout is RendererData's, copied in as blocks.
    Matrix4x4f worldMatrix;
    Matrix4x4f prevWorldMatrix;
    AABB worldAABB;
    AABB localAABB;
    uint32_t transformType = 0;
    uint16_t staticBatchFirstSubMesh = 0;
    uint16_t staticBatchSubMeshCount = 0;
    uint32_t sortingKey = RendererData::kDefaultSortingKey;
    uint32_t unusedWord = 0;
    // One counted reference while set.
    const ShaderPropertySheet* customProperties = nullptr;
    Vector4f lightmapST;
    Vector4f dynamicLightmapST;
    uint16_t lightmapIndex = RendererData::kNoLightmap;
    uint16_t dynamicLightmapIndex = RendererData::kNoLightmap;
    int32_t probeCacheIndex = -1;
    uint16_t rendererFlags = 0;
    uint8_t lightProbeUsage = 0;

    uint32_t nodeKind = kRendererNode;
    uint32_t layer = 0;
    int32_t materialCount = 0;
    // 24-bit id of the drawn mesh, the batching key; 0 for other renderer types.
    uint32_t meshId = 0;
    float lodFade = 0.0f;
    uint32_t customPropertiesHash = 0;
    // Over the names and descriptors of the sheet's values; 0 when it holds none.
    uint32_t customPropertiesValueHash = 0;
    int16_t proxyVolumeIndex = -1;
    int16_t canvasOrder = 0;
    int16_t reflectionProbeIndex = -1;
    int16_t reflectionProbeValue = 0;
    AABB reflectionSampleBounds;
    NodeProbeSample probeSample;
    // In the queue's pages.
    NodeMaterial* materials = nullptr;
    void* customData = nullptr;
    RenderNodeCallback renderCallback = nullptr;
    RenderNodeCallback renderMotionCallback = nullptr;
    RenderNodeBatchCallback renderBatchCallback = nullptr;
    RenderNodeCleanupCallback cleanupCallback = nullptr;
    uint32_t batchFlags = 0;
    // For renderer components; 0 for intermediate renderers.
    int32_t rendererInstanceId = 0;
    BaseRenderer* renderer = nullptr;

    uint32_t GetRendererType() const { return rendererFlags & RendererData::kRendererTypeMask; }
};

// The node fill copies RendererData over the node's leading fields in one block.
static_assert(std::is_standard_layout_v<RenderNode>);
static_assert(offsetof(RenderNode, worldAABB) == offsetof(RendererData, worldAABB));
static_assert(offsetof(RenderNode, staticBatchFirstSubMesh) == offsetof(RendererData, staticBatchFirstSubMesh));
static_assert(offsetof(RenderNode, lightProbeUsage) == offsetof(RendererData, lightProbeUsage));
static_assert(offsetof(RenderNode, nodeKind) > offsetof(RendererData, lightProbeUsage));

// One entry of a batch: a node and the sub-mesh to draw.
struct BatchEntry
{
    uint32_t nodeIndex;
    uint32_t subMeshIndex;
};

struct InstancingPropertySet;

// A run of render nodes that share one pass, as the render loop hands it to a node's batch callback.
struct RenderNodeBatch
{
    const BatchEntry* items;
    uint32_t count;
    const InstancingPropertySet* instancing; // non-null: drawn instanced
    bool dynamicBatching;
};
