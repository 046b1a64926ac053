#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/Camera/RenderLoops/DeferredClassification.h"
#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/DrawOrderKeys.h"
#include "Runtime/Camera/RenderLoops/NodeLightmaps.h"
#include "Runtime/Camera/RenderLoops/PerObjectConstants.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/RenderLoops/RenderNodeDrawing.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderPass.h"

namespace deferredgbufferdetail
{

uint8_t TopByte(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return uint8_t(bits >> 24);
}

} // namespace deferredgbufferdetail

namespace dgb = deferredgbufferdetail;

LayerStencilMap BuildLayerStencilMap(uint32_t excludedLayers)
{
    LayerStencilMap map;
    map.cullingMask = excludedLayers;
    std::fill(std::begin(map.stencilBit), std::end(map.stencilBit), -1);
    int32_t next = 3;
    for (uint32_t layer = 0; layer < 32; ++layer)
    {
        if ((excludedLayers & (1u << layer)) == 0)
            continue;
        if (next >= 0)
            map.stencilBit[layer] = next--;
        ++map.count;
    }
    return map;
}

namespace deferredgbufferdetail
{
template <typename T> int32_t Before(const T& a, const T& b)
{
    return a < b ? -1 : 1;
}
} // namespace deferredgbufferdetail

int32_t CompareDeferredNodes(const DeferredSortInputs& inputs, int32_t a, int32_t b)
{
    using dgb::Before;
    const RenderObjectRecord& ra = inputs.objects[a];
    const RenderObjectRecord& rb = inputs.objects[b];
    const RenderNode& na = inputs.nodes->GetNode(uint32_t(ra.nodeIndex));
    const RenderNode& nb = inputs.nodes->GetNode(uint32_t(rb.nodeIndex));
    if (na.sortingKey != nb.sortingKey)
        return Before(na.sortingKey, nb.sortingKey);
    if (ra.renderQueue != rb.renderQueue)
        return Before(ra.renderQueue, rb.renderQueue);
    const bool batchedA = na.staticBatchSubMeshCount != 0;
    const bool batchedB = nb.staticBatchSubMeshCount != 0;
    if (batchedA && batchedB)
    {
        if (ra.materialKey != rb.materialKey)
            return Before(uint32_t(ra.materialKey), uint32_t(rb.materialKey));
        if (na.meshId != nb.meshId)
            return Before(na.meshId, nb.meshId);
        if (na.staticBatchFirstSubMesh != nb.staticBatchFirstSubMesh)
            return Before(na.staticBatchFirstSubMesh, nb.staticBatchFirstSubMesh);
    }
    else if (batchedA != batchedB)
        return batchedA ? -1 : 1;
    else if (inputs.distanceSort)
    {
        const uint8_t bandA = dgb::TopByte(ra.sortDistance);
        const uint8_t bandB = dgb::TopByte(rb.sortDistance);
        if (bandA != bandB)
            return Before(bandA, bandB);
    }
    const uint32_t lightmapsA = uint32_t(na.lightmapIndex) | (uint32_t(na.dynamicLightmapIndex) << 16);
    const uint32_t lightmapsB = uint32_t(nb.lightmapIndex) | (uint32_t(nb.dynamicLightmapIndex) << 16);
    if (lightmapsA != lightmapsB)
        return Before(lightmapsA, lightmapsB);
    if (ra.materialKey != rb.materialKey)
        return Before(ra.materialKey, rb.materialKey);
    if (ra.batchKey != rb.batchKey)
        return Before(rb.batchKey, ra.batchKey);
    if (ra.sortDistance != rb.sortDistance)
        return Before(rb.sortDistance, ra.sortDistance);
    return 0;
}

bool DeferredNodeLess(const DeferredSortInputs& inputs, int32_t a, int32_t b)
{
    const int32_t order = CompareDeferredNodes(inputs, a, b);
    return order != 0 ? order < 0 : a < b;
}

namespace deferredgbufferdetail
{
// The G-buffer order's fields, as CompareDeferredNodes compares them: sorting key, queue, static batching
// (whose own order is left to the comparison), distance band, lightmaps, material, then batch key and
// distance descending.
enum GBufferField
{
    kSortingKeyField,
    kQueueField,
    kUnbatchedField,
    kBandField,
    kLightmapsField,
    kMaterialField,
    kBatchKeyField,
    kDistanceField,
    kGBufferFieldCount
};

void GBufferFields(const DeferredSortInputs& inputs, int32_t index, DrawOrderFields<kGBufferFieldCount>& fields)
{
    const RenderObjectRecord& record = inputs.objects[index];
    const RenderNode& node = inputs.nodes->GetNode(uint32_t(record.nodeIndex));
    uint32_t* v = fields.values;
    v[kSortingKeyField] = node.sortingKey;
    v[kQueueField] = OrderedSigned(record.renderQueue);
    v[kUnbatchedField] = node.staticBatchSubMeshCount != 0 ? 0 : 1;
    v[kBandField] = inputs.distanceSort ? TopByte(record.sortDistance) : 0;
    v[kLightmapsField] = uint32_t(node.lightmapIndex) | (uint32_t(node.dynamicLightmapIndex) << 16);
    v[kMaterialField] = OrderedSigned(record.materialKey);
    v[kBatchKeyField] = ~record.batchKey;
    v[kDistanceField] = ~OrderedFloatBits(record.sortDistance);
    fields.tie = uint32_t(index);
    fields.prefix = node.staticBatchSubMeshCount != 0 ? kUnbatchedField + 1
                    : std::isnan(record.sortDistance) ? kDistanceField
                                                      : kGBufferFieldCount;
}
} // namespace deferredgbufferdetail

void SortDeferredOrder(int32_t* order, size_t count, const DeferredSortInputs& inputs)
{
    dynamic_array<uint64_t> block(kMemTempJobAlloc);
    SortByDrawOrderKeys<dgb::kGBufferFieldCount>(
        order, count,
        [&](int32_t index, DrawOrderFields<dgb::kGBufferFieldCount>& fields)
        { dgb::GBufferFields(inputs, index, fields); },
        [&](int32_t index)
        {
            // The node's fields the keys read lie in two of its cache lines.
            const RenderNode& node = inputs.nodes->GetNode(uint32_t(inputs.objects[index].nodeIndex));
            __builtin_prefetch(&node.sortingKey);
            __builtin_prefetch(&node.lightmapIndex);
        },
        [&](int32_t a, int32_t b) { return DeferredNodeLess(inputs, a, b); }, block);
}

int32_t DeferredSubShader(const RenderObjectRecord& record)
{
    if (record.subShader != -1)
        return record.subShader;
    const Glintwork::IntShader* runtime = record.shader->GetRuntimeShader();
    return runtime != nullptr ? runtime->GetPathSubShader(Glintwork::kRenderPathDeferred) : -1;
}

void ClassifyDeferredNodes(DeferredRenderLoop& loop)
{
    const RenderNodeQueue& nodes = *loop.context->visibleNodes;
    const Matrix4x4f& worldToCamera = loop.context->worldToCamera;
    const Vector3f viewRow(worldToCamera.Get(2, 0), worldToCamera.Get(2, 1), worldToCamera.Get(2, 2));
    dynamic_array<RenderObjectRecord>& forward = *loop.forwardList;
    forward.reserve(loop.objects.size());
    loop.forwardReceiver = false;
    loop.classification.resize_fill(loop.objects.size(), 0);
    std::fill(loop.classification.begin(), loop.classification.end(), uint8_t(0));
    for (size_t i = 0; i < loop.order.size(); ++i)
    {
        const RenderObjectRecord& record = loop.objects[size_t(loop.order[i])];
        const RenderNode& node = nodes.GetNode(uint32_t(record.nodeIndex));
        const bool within = WithinShadowDistance(record, node, viewRow, loop.shadowDistance);
        const bool receiver = within && ReceivesShadows(node);
        if (within)
        {
            loop.classification[i] |= kClassWithinShadowDistance;
            if (receiver)
                GrowReceiverBounds(loop.receiverBoundsMin, loop.receiverBoundsMax, node.worldAABB);
        }
        if (DeferredSubShader(record) == -1)
        {
            loop.forwardReceiver |= receiver;
            forward.push_back(record);
            continue;
        }
        if (loop.mainLightBaked && HasBakedLighting(node))
        {
            loop.forwardReceiver |= receiver;
            forward.push_back(record);
            loop.classification[i] |= kClassForwardOnly;
        }
    }
}

uint32_t GBufferStencilReference(const RenderNode& node, uint8_t classification, const LayerStencilMap& layers)
{
    uint32_t reference = kStencilDeferredPixel;
    if (!HasBakedLighting(node))
        reference |= kStencilNoBakedLighting;
    if ((classification & kClassWithinShadowDistance) == 0)
        reference |= kStencilBeyondShadowDistance;
    return reference | layers.BitsOf(node.layer);
}

const DeviceStencilState* CreateGBufferStencilState(GfxDevice& device)
{
    constexpr uint8_t kStencilOpReplace = 2;
    StencilStateDesc desc = DefaultStencilStateDesc();
    desc.enabled = 1;
    desc.writeMask = 0xFF & ~kStencilVolumeMark;
    desc.front = StencilFaceDesc{kCompareAlways, kStencilOpReplace, kStencilOpKeep, kStencilOpKeep};
    desc.back = desc.front;
    return device.CreateStencilState(desc);
}

void GBufferDrawJob(GfxDeviceAsyncCommand::ArgScratch* argScratch, const GfxDeviceAsyncCommand::Arg* argument)
{
    auto& scratch = *static_cast<DeferredRenderLoopScratch*>(argScratch);
    const auto& loop = *static_cast<const DeferredRenderLoop*>(argument);
    const RenderNodeQueue& nodes = *loop.context->visibleNodes;
    GfxDevice& device = *scratch.device;
    const int32_t referenceBits = static_cast<GfxDeviceBase&>(device).GetStencilReferenceBits();
    // Every G-buffer draw writes the G-buffer's stencil state, so the passes leave the device's alone: a
    // pass that set its own would switch the test off before each group only for it to come back on.
    scratch.passState.renderLoopFlag = 0;

    SetLightmapDecodeValues(loop.lightmapDecode, loop.dynamicLightmapDecode, scratch.passState);
    const bool dynamicBatching = (loop.flags & DeferredRenderLoop::kDynamicBatching) != 0;
    DrawBatcher batcher(&scratch, nodes, dynamicBatching, true);
    LightmapSTTracker lightmapST;
    lightmapST.Begin(batcher);
    LODFadeTracker lodFade;
    lodFade.Begin(batcher);
    SHConstantsTracker sh;
    sh.Begin(batcher);
    ReflectionProbeBinding probes;
    BeginReflectionProbeTracking(probes, batcher.binding);

    DeferredDrawKey current;
    bool started = false;
    for (uint32_t i = scratch.first; i < scratch.end; ++i)
    {
        const uint8_t classification = loop.classification[i];
        if ((classification & kClassForwardOnly) != 0)
            continue;
        const RenderObjectRecord& record = loop.objects[size_t(loop.order[i])];
        const int32_t subShaderIndex = DeferredSubShader(record);
        if (subShaderIndex == -1)
            continue;
        const Glintwork::SubShader& subShader = record.shader->GetRuntimeShader()->GetSubShader(subShaderIndex);
        const RenderNode& node = nodes.GetNode(uint32_t(record.nodeIndex));
        const SharedMaterialData& material = *node.materials[record.materialIndex].sharedData;
        lightmapST.Update(node);
        lodFade.Update(node.lodFade);
        // Without light probes every object takes the scene's ambient probe.
        sh.Update(loop.ambientProbe);
        const uint32_t reference = GBufferStencilReference(node, classification, loop.layerStencil);
        uint32_t joinFlags = node.batchFlags;
        if (HasBakedLighting(node))
            joinFlags &= ~uint32_t(RenderNode::kMayDrawInstanced);
        for (int32_t p = 0; p < subShader.GetPassCount(); ++p)
        {
            ShaderPass* pass = subShader.GetPass(p);
            if (pass == nullptr || pass->GetState().lightMode != kLightModeDeferred)
                continue;
            const DeferredDrawKey key{&material, record.shader, record.nodeIndex, pass, LightmapPair(node), reference};
            if (!started || !(key == current) || !CanJoinBatch(batcher, node, joinFlags))
            {
                started = true;
                current = key;
                BeginNodePassGroup(batcher, scratch.passState, loop.lightmapData, material, record.shader, *pass, node,
                                   joinFlags, !dynamicBatching);
                device.SetStencilState(scratch.gbufferStencil, int32_t(reference) | referenceBits);
            }
            batcher.AddNode(BatchEntry{uint32_t(record.nodeIndex), record.subMesh});
        }
    }
    batcher.Flush();
    scratch.passState.keywords.Reset(kKeywordInstancingOn);
    // The passes set their references as reference bits meanwhile.
    static_cast<GfxDeviceBase&>(device).SetStencilReferenceBits(referenceBits);
}

DeferredRenderLoop* DeferredRenderLoop::Create(RenderLoopContext& context)
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(DeferredRenderLoop), 16);
    if (memory == nullptr)
        return nullptr;
    auto* loop = new (memory) DeferredRenderLoop();
    loop->context = &context;
    return loop;
}

DeferredRenderLoop::~DeferredRenderLoop()
{
    if (lightmapData != nullptr)
        lightmapData->DropReference(kMemDefault);
}

DeferredRenderLoopScratch* DeferredRenderLoopScratch::Create(RenderLoopContext& context,
                                                             const GlobalShaderState& passState)
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(DeferredRenderLoopScratch), 16);
    if (memory == nullptr)
        return nullptr;
    auto* scratch = new (memory) DeferredRenderLoopScratch();
    scratch->passState.CopyFrom(passState);
    context.AddReference();
    scratch->context = &context;
    return scratch;
}

void DeferredRenderLoopScratch::AfterJobRan()
{
    if (context != nullptr)
        context->DropReference(kMemTempJobAlloc);
    context = nullptr;
}
