#include "Runtime/Camera/Shadows/ShadowMapRendering.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/BillboardProperties.h"
#include "Runtime/Camera/CameraEvent.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/PerObjectConstants.h"
#include "Runtime/Camera/RenderLoops/RenderNodeDrawing.h"
#include "Runtime/Camera/Shadows/ShadowMapJobHeader.h"
#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderNode.h"
#include "Runtime/GfxDevice/WorldClipPlanes.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/ClearActiveTarget.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Shaders/EngineShaderKeywords.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace shadowmaprenderingdetail
{
constexpr int32_t kDepth16 = 1;
constexpr int32_t kReadWriteLinear = 1;
constexpr int32_t kBilinear = 1;
constexpr int32_t kPoint = 0;
constexpr int32_t kSoftShadows = 2;
constexpr int32_t kTwoSidedCaster = 2;
// Surfaces are neither loaded nor resolved: every draw starts from a clear.
constexpr uint32_t kTargetFlagsNoLoad = 12;
constexpr uint16_t kMaxDepthKey = 16383;

struct LightNames
{
    FastPropertyName worldSpaceLightPos, lightPositionRange, lightShadowBias;
    LightNames()
    {
        worldSpaceLightPos.AssignFromName("_WorldSpaceLightPos0");
        lightPositionRange.AssignFromName("_LightPositionRange");
        lightShadowBias.AssignFromName("tessaly_LightShadowBias");
    }
};

const LightNames& Names()
{
    static const LightNames names;
    return names;
}

Vector4f& Builtin(BuiltinShaderParamValues& values, const FastPropertyName& name)
{
    return values.vectors[name.BuiltinIndex()];
}

BuiltinShaderParamValues& BuiltinsOf(GfxDevice& device)
{
    return static_cast<GfxDeviceBase&>(device).GetBuiltinParamValues();
}

void ClearMap(GlobalShaderState& passState)
{
    ClearActiveTarget(kClearColor | kClearDepth | kClearStencil, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f), 0, passState,
                      1.0f);
}

// Point and spot lights bias in clip depth, twice as deep where it runs from -1 to 1.
float PositionalBias(const ShadowMapJobHeader& header)
{
    const GraphicsCaps* caps = GraphicsCapsInstance();
    return header.bias * (caps != nullptr && caps->usesMinusOneToOneDepth ? 2.0f : 1.0f);
}

bool SoftShadows(const ShadowMapJobHeader& header)
{
    const GraphicsCaps* caps = GraphicsCapsInstance();
    return header.shadowType == kSoftShadows && caps != nullptr && caps->shaderLevel >= 30 && header.cascadedTier &&
           header.buildHasShadows && header.buildHasSoftShadows && header.shadowDistance > 0.0f &&
           header.qualityShadows > 1 && !caps->isGLES2;
}

bool BoxTouchesSidePlanes(const AABB& box, const Vector4f (&planes)[6])
{
    for (int i = 0; i < 4; ++i)
    {
        const Vector4f& p = planes[i];
        const float distance = p.x * box.m_Center.x + p.y * box.m_Center.y + p.z * box.m_Center.z + p.w;
        const float reach =
            std::fabs(p.x) * box.m_Extent.x + std::fabs(p.y) * box.m_Extent.y + std::fabs(p.z) * box.m_Extent.z;
        if (distance + reach < 0.0f)
            return false;
    }
    return true;
}

void SetView(GfxDevice& device, const Matrix4x4f& projection, const Matrix4x4f& view)
{
    device.RecordProjectionMatrix(projection);
    device.RecordViewMatrix(view);
    ComputeWorldClipPlanes(static_cast<GfxDeviceBase&>(device));
}

int FadeSign(float fade)
{
    return fade > 0.0f ? 1 : (fade < 0.0f ? -1 : 0);
}

// Draws the casters whose split mask has the split's bit, sorted by their draw keys.
void RenderShadowCasters(int32_t split, const ShadowMapJobHeader& header, ShadowMapJobHeaderScratch& scratch)
{
    GfxDevice& device = *scratch.device;
    const Matrix4x4f world = device.GetWorldMatrix();
    const Matrix4x4f view = device.GetViewMatrix();
    const RenderNodeQueue& nodes = header.casterNodes;
    // Kept by the thread: every split of every frame sorts its entries again.
    struct SortedEntries
    {
        dynamic_array<ShadowDrawEntry> entries{kMemRenderer};
    };
    ThreadScratchLease<SortedEntries> sorted;
    const dynamic_array<ShadowDrawEntry>& entries = sorted->entries;
    SortShadowDrawEntries(split, header, scratch.casterRecords, sorted->entries);
    static_cast<GfxDeviceBase&>(device).AddShadowCasterDraws(int32_t(entries.size()));
    if (entries.empty())
        return;

    device.SetDepthBiasOffsets(1.0f, 1.0f);
    BuiltinShaderParamValues& builtins = BuiltinsOf(device);
    SetNodeLODFade(builtins, scratch.passState.keywords, 0.0f);
    DrawBatcher batcher(&scratch, nodes, scratch.dynamicBatching, true);
    const Vector4f fullBias = Builtin(builtins, Names().lightShadowBias);
    const Vector4f noNormalBias(fullBias.x, fullBias.y, 0.0f, fullBias.w);
    Vector4f currentBias = fullBias;
    LODFadeTracker lodFade;
    lodFade.Begin(batcher);

    constexpr uint64_t kStateBits = ~((uint64_t(1) << 40) - 1);
    uint64_t batchState = 0;
    bool started = false;
    int previousSign = 0;
    int32_t forcedCull = -1;
    for (const ShadowDrawEntry& entry : entries)
    {
        const int32_t nodeIndex = scratch.casterRecords[size_t(entry.record)].nodeIndex;
        const RenderNode& node = nodes.GetNode(uint32_t(nodeIndex));
        const ShadowDrawItem& item = header.drawItems[size_t(entry.item)];
        // Renderer types 4 to 7 (particles, trails, lines, billboards) have no normals to offset along.
        const Vector4f& bias = (node.rendererFlags & 0x3C) == 4 ? noNormalBias : fullBias;
        if (!(bias == currentBias))
        {
            batcher.Flush();
            currentBias = bias;
            Builtin(builtins, Names().lightShadowBias) = bias;
        }
        lodFade.Update(node.lodFade);
        const int sign = FadeSign(node.lodFade);
        const uint64_t state = entry.key & kStateBits;
        const bool stateChanged = !started || state != batchState;
        if (stateChanged || sign != previousSign || !CanJoinBatch(batcher, node, node.batchFlags))
        {
            batcher.Flush();
            SetLODFadeKeywords(scratch.passState.keywords, sign);
            const int32_t cull = (entry.key >> 63) != 0 ? 0 : -1;
            if (cull != forcedCull)
            {
                device.SetForceCullMode(cull);
                forcedCull = cull;
            }
            if (stateChanged && item.pass != nullptr && item.material != nullptr)
                batcher.ApplyPass(scratch.passState, *item.material, item.shader, *item.pass, node.batchFlags, false,
                                  nullptr);
            batchState = state;
            started = true;
        }
        previousSign = sign;
        batcher.AddNode(BatchEntry{uint32_t(nodeIndex), uint32_t(item.subMeshIndex)});
    }
    batcher.Flush();
    device.RecordWorldMatrix(world);
    device.RecordViewMatrix(view);
    device.SetDepthBiasOffsets(0.0f, 0.0f);
    device.SetForceCullMode(-1);
    scratch.passState.keywords.Reset(kKeywordInstancingOn);
}

void RenderPointLightFaces(const ShadowMapJobHeader& header, ShadowMapJobHeaderScratch& scratch,
                           BillboardShaderState& billboard)
{
    GfxDevice& device = *scratch.device;
    billboard.Apply(true, header.cubeFaceViews[0], header.lightPosition);
    for (int32_t face = scratch.firstFace; face <= scratch.lastFace; ++face)
    {
        RenderTexture::SetActiveTarget(scratch.texture, 0, face, 0, kTargetFlagsNoLoad);
        ClearMap(scratch.passState);
        SetView(device, header.cubeFaceProjections[face], header.cubeFaceViews[face]);
        Matrix4x4f viewProjection = header.cubeFaceProjections[face];
        viewProjection.MultiplyInPlace(header.cubeFaceViews[face]);
        Vector4f planes[6];
        ExtractClipPlanes(viewProjection, planes);
        for (ShadowCasterRecord& record : scratch.casterRecords)
            record.splitMask = record.bounds != nullptr && BoxTouchesSidePlanes(*record.bounds, planes) ? 1u : 0u;
        RenderShadowCasters(0, header, scratch);
    }
}

void RenderDirectionalCascades(const ShadowMapJobHeader& header, ShadowMapJobHeaderScratch& scratch,
                               BillboardShaderState& billboard)
{
    GfxDevice& device = *scratch.device;
    RenderTexture::SetActiveTarget(scratch.texture, 0, -1, 0, kTargetFlagsNoLoad);
    const bool soft = SoftShadows(header);
    for (int32_t row = 0; row < header.atlasRows; ++row)
        for (int32_t column = 0; column < header.atlasColumns; ++column)
        {
            const int32_t s = row * header.atlasColumns + column;
            if (s >= kMaxShadowCascades || !header.splits[s].valid)
                continue;
            const ShadowSplit& split = header.splits[s];
            SetView(device, split.projection, split.worldToView);
            billboard.Apply(false, split.worldToView, geometrymath::Column(split.lightToWorld, 3));
            const Matrix4x4f& p = device.GetDeviceProjectionMatrix();
            const float normalBias = header.normalBias * (soft ? 2.5f : 1.0f);
            Builtin(BuiltinsOf(device), Names().lightShadowBias) =
                Vector4f(-header.bias * p[10], 1.0f, normalBias * std::max(split.texelSizeX, split.texelSizeY), 0.0f);
            const RectInt tile{column * header.tileWidth, row * header.tileHeight, header.tileWidth, header.tileHeight};
            device.SetViewport(tile);
            // A single cascade keeps a one-texel border at the clear depth, so that clamped lookups
            // outside the map read lit.
            const bool single = header.cascadeCount == 1;
            if (single)
                device.SetScissorRect(RectInt{tile.x + 1, tile.y + 1, tile.width - 2, tile.height - 2});
            RenderShadowCasters(s, header, scratch);
            if (single)
                device.DisableScissor();
        }
}

void RenderSpotView(const ShadowMapJobHeader& header, ShadowMapJobHeaderScratch& scratch,
                    BillboardShaderState& billboard)
{
    GfxDevice& device = *scratch.device;
    RenderTexture::SetActiveTarget(scratch.texture, 0, -1, 0, kTargetFlagsNoLoad);
    SetView(device, header.spotProjection, header.spotView);
    billboard.Apply(false, header.spotView, header.lightPosition);
    const GraphicsCaps* caps = GraphicsCapsInstance();
    const float sign = caps != nullptr && caps->usesReversedDepth ? -1.0f : 1.0f;
    Builtin(BuiltinsOf(device), Names().lightShadowBias) = Vector4f(PositionalBias(header) * sign, 0.0f, 0.0f, 0.0f);
    RenderShadowCasters(0, header, scratch);
}

void ReleaseToPool(RenderTexture* texture)
{
    if (TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance())
        pool->Release(texture);
}
} // namespace shadowmaprenderingdetail

namespace smrd = shadowmaprenderingdetail;

uint64_t ShadowDrawKey(const RenderNode& node, const ShadowDrawItem& item, const ShadowCullingData& camera)
{
    const uint32_t castShadows =
        (node.rendererFlags & RendererData::kCastShadowsMask) >> RendererData::kCastShadowsShift;
    const uint64_t twoSided = castShadows == uint32_t(smrd::kTwoSidedCaster) ? 1 : 0;
    const uint64_t state = item.material != nullptr ? uint64_t(uint32_t(item.material->shadowStateHash) & 0x7FFFFF) : 0;
    const bool batched = node.staticBatchSubMeshCount != 0;
    uint64_t depth = node.staticBatchFirstSubMesh & 0xFFFF;
    if (!batched)
    {
        const Vector4f clip = geometrymath::MultiplyPoint4(camera.shadowWorldToClip, node.worldAABB.m_Center);
        const float z = clip.w != 0.0f ? clip.z / clip.w : 0.0f;
        depth = z < 0.0f ? 0 : uint64_t(std::min(z, 1.0f) * float(smrd::kMaxDepthKey));
    }
    const uint64_t subMesh = batched ? 0 : uint64_t(uint32_t(item.subMeshIndex) & 0xFF);
    return (twoSided << 63) | (state << 40) | (uint64_t(node.meshId & 0xFFFF) << 24) | (subMesh << 16) | depth;
}

void SortShadowDrawEntries(int32_t split, const ShadowMapJobHeader& header,
                           const dynamic_array<ShadowCasterRecord>& records, dynamic_array<ShadowDrawEntry>& entries)
{
    entries.clear();
    for (size_t r = 0; r < records.size(); ++r)
    {
        const ShadowCasterRecord& record = records[r];
        if ((record.splitMask & (1u << split)) == 0)
            continue;
        const RenderNode& node = header.casterNodes.GetNode(uint32_t(record.nodeIndex));
        for (int64_t i = record.firstDrawItem; i < record.endDrawItem; ++i)
            entries.push_back(ShadowDrawEntry{ShadowDrawKey(node, header.drawItems[size_t(i)], header.cameraShadowData),
                                              int32_t(r), int32_t(i)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const ShadowDrawEntry& a, const ShadowDrawEntry& b) { return a.key < b.key; });
}

RenderTexture* RenderShadowMap(ShadowMapJobHeader& header, GlobalShaderState& passState)
{
    TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance();
    RenderTexture* texture = pool != nullptr ? pool->Acquire(header.width, header.height, smrd::kDepth16, header.format,
                                                             header.cube ? TemporaryRenderTexturePool::kCube : 0u,
                                                             smrd::kReadWriteLinear, 0, 1)
                                             : nullptr;
    if (texture == nullptr)
        return nullptr;
    texture->SetName("Shadowmap");
    // The setup job fills in the light's shadow type, which the filter follows; and the light's buffers
    // add their nodes to the caster queue only once that job, which reads the queue, is done.
    WaitForJobGroup(header.setupFence);
    const bool filtered =
        header.format == kShadowMapFormatShadowMap && (header.cascadedTier || header.shadowType == smrd::kSoftShadows);
    texture->ApplyFilterMode(filtered ? smrd::kBilinear : smrd::kPoint);
    if (!texture->CreateIfNeeded())
    {
        smrd::ReleaseToPool(texture);
        return nullptr;
    }

    CommandBufferEventLists& lightBuffers = header.light->m_CommandBuffers;
    {
        CommandBufferFlagScope flag(passState);
        lightBuffers.PrepareEvent(kLightEventBeforeShadowMap, passState, header.casterNodes);
        lightBuffers.PrepareEvent(kLightEventAfterShadowMap, passState, header.casterNodes);
    }
    GfxDevice& device = *GfxDeviceInstance();
    BuiltinShaderParamValues& builtins = smrd::BuiltinsOf(device);
    const Vector3f& p = header.lightPosition;
    switch (header.lightType)
    {
    case kLightDirectional:
        smrd::Builtin(builtins, smrd::Names().worldSpaceLightPos) =
            Vector4f(-header.lightDirection.x, -header.lightDirection.y, -header.lightDirection.z, 0.0f);
        break;
    case kLightPoint:
        smrd::Builtin(builtins, smrd::Names().lightPositionRange) =
            Vector4f(p.x, p.y, p.z, header.light->m_Range > 0.0f ? 1.0f / header.light->m_Range : 0.0f);
        smrd::Builtin(builtins, smrd::Names().worldSpaceLightPos) = Vector4f(p.x, p.y, p.z, 1.0f);
        smrd::Builtin(builtins, smrd::Names().lightShadowBias) =
            Vector4f(smrd::PositionalBias(header), 0.0f, 0.0f, 0.0f);
        break;
    default:
        smrd::Builtin(builtins, smrd::Names().worldSpaceLightPos) = Vector4f(p.x, p.y, p.z, 1.0f);
        break;
    }
    if (header.lightType != kLightPoint)
    {
        RenderTexture::SetActiveTarget(texture, 0, -1, 0, smrd::kTargetFlagsNoLoad);
        smrd::ClearMap(passState);
    }

    {
        CommandBufferFlagScope flag(passState);
        lightBuffers.ExecuteEvent(kLightEventBeforeShadowMap, passState, header.casterNodes);
    }

    ShadowMapJobHeaderScratch* scratch = ShadowMapJobHeaderScratch::Create();
    if (scratch == nullptr)
        return texture;
    scratch->texture = texture;
    const BuildSettings* build = GetBuildSettings();
    scratch->dynamicBatching = build == nullptr || build->enableDynamicBatching;
    scratch->passState.CopyFrom(passState);
    scratch->passState.keywords.Reset(kKeywordStereoInstancingOn);
    scratch->passState.executingCommandBuffer = 0;
    scratch->casterRecords = header.casterRecords;
    scratch->casterNodes = &header.casterNodes;
    GfxDeviceAsyncCommand::ArgScratch* scratches[1] = {scratch};
    device.ExecuteAsyncCommand(1, &RenderShadowMapJob, scratches, &header, header.setupFence);
    {
        CommandBufferFlagScope flag(passState);
        lightBuffers.ApplyEventGlobalState(kLightEventAfterShadowMap, passState);
    }
    scratch->DropReference(kMemTempJobAlloc);
    return texture;
}

void RenderShadowMapJob(GfxDeviceAsyncCommand::ArgScratch* argScratch, const GfxDeviceAsyncCommand::Arg* argument)
{
    auto& scratch = *static_cast<ShadowMapJobHeaderScratch*>(argScratch);
    const auto& header = *static_cast<const ShadowMapJobHeader*>(argument);
    GfxDevice& mainDevice = *GfxDeviceInstance();
    const bool wireframe = mainDevice.GetWireframe();
    mainDevice.SetWireframe(false);
    GfxDevice& device = *scratch.device;
    const bool inverted = static_cast<GfxDeviceBase&>(device).IsInvertedCulling();
    device.SetInvertedCulling(header.lightType == kLightPoint);
    {
        BillboardShaderState billboard(scratch.passState.keywords, smrd::BuiltinsOf(device));
        if (header.lightType == kLightPoint)
            smrd::RenderPointLightFaces(header, scratch, billboard);
        else if (header.lightType == kLightDirectional)
            smrd::RenderDirectionalCascades(header, scratch, billboard);
        else
            smrd::RenderSpotView(header, scratch, billboard);
    }
    device.SetInvertedCulling(inverted);
    {
        CommandBufferFlagScope flag(scratch.passState);
        header.light->m_CommandBuffers.ExecuteEvent(kLightEventAfterShadowMap, scratch.passState, *scratch.casterNodes);
    }
    mainDevice.SetWireframe(wireframe);
}

namespace
{
SharedObjectFreeList<ShadowMapJobHeaderScratch>& FreeShadowScratches()
{
    static SharedObjectFreeList<ShadowMapJobHeaderScratch> list(kMemRenderer);
    return list;
}
} // namespace

ShadowMapJobHeaderScratch* ShadowMapJobHeaderScratch::Create()
{
    return FreeShadowScratches().TakeOrMake();
}

void ShadowMapJobHeaderScratch::LastReferenceDropped(MemLabel)
{
    device = nullptr;
    texture = nullptr;
    dynamicBatching = false;
    casterRecords.clear();
    casterNodes = nullptr;
    firstFace = 0;
    lastFace = 5;
    FreeShadowScratches().Give(this);
}
