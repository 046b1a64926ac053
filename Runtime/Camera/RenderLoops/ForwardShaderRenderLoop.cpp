#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"

#include <algorithm>
#include <new>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/LightProbes/LightProbeContext.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/ForwardDrawJob.h"
#include "Runtime/Camera/RenderLoops/ForwardLightsBlock.h"
#include "Runtime/Camera/RenderLoops/NodeLightmaps.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/Rendering/CameraCommandBufferEvents.h"
#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Camera/Shadows/ShadowCasterFilter.h"
#include "Runtime/Camera/Shadows/ShadowSupport.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"

namespace forwardshaderrenderloopdetail
{
constexpr uint32_t kMinimumChunkSize = 128;
// A lights block with a few lights, reserved per object so that the buffer rarely grows.
constexpr size_t kReservedBlockBytes = 168;
constexpr int32_t kGrabPassKind = 2;
// Vertex-lit sub-shaders without and with a lightmap.
constexpr int32_t kVertexLitSubShaders[2] = {Glintwork::kRenderPathVertex, Glintwork::kRenderPathVertexLightmapped};

// What the sort job needs; lives on the run's stack until the job is waited for.
struct SortJobData
{
    ForwardShaderRenderLoop* loop;
    bool opaque;
};

void SortEntriesJob(void* userData)
{
    auto& data = *static_cast<SortJobData*>(userData);
    ForwardShaderRenderLoop& loop = *data.loop;
    const ForwardSortInputs inputs{loop.objects.data(), loop.context->visibleNodes, loop.distanceSort};
    SortForwardEntries(loop.entries.data(), loop.entries.size(), inputs, data.opaque, loop.sortScratch);
}

int32_t ChooseSubShader(const RenderObjectRecord& record, const RenderNode& node, bool vertexLit, bool& usesVertexLit)
{
    usesVertexLit = vertexLit;
    if (record.subShader != -1)
        return record.subShader;
    const Glintwork::IntShader& runtime = *record.shader->GetRuntimeShader();
    const int32_t active = runtime.GetActiveSubShaderIndex();
    if (!vertexLit && active != -1)
        return active;
    usesVertexLit = true;
    return runtime.GetPathSubShader(Glintwork::RenderPath(kVertexLitSubShaders[IsLightmapped(node) ? 1 : 0]));
}

// The node's sorted light run in the scene's lists; none when the scene has no lists.
void NodeLightRun(const SharedRendererScene& scene, uint32_t nodeIndex, const LightImportance*& first, size_t& count,
                  bool& hasOffscreen)
{
    const ForwardLightLists& lists = scene.lightLists;
    first = nullptr;
    count = 0;
    hasOffscreen = false;
    if (size_t(nodeIndex) + 1 >= lists.lightIndexOffsets.size())
        return;
    const uint32_t start = uint32_t(lists.lightIndexOffsets[nodeIndex]);
    const uint32_t begin = start & ForwardLightLists::kOffsetMask;
    const uint32_t end = uint32_t(lists.lightIndexOffsets[nodeIndex + 1]) & ForwardLightLists::kOffsetMask;
    if (end <= begin || end > lists.lightIndices.size())
        return;
    first = lists.lightIndices.data() + begin;
    count = end - begin;
    hasOffscreen = (start & ForwardLightLists::kOffscreenBit) != 0;
}

// Whether the run's objects receive shadows, and from which lights.
struct ShadowReceiving
{
    bool possible = false;
    bool localShadows = false;
    float distance = 0.0f;
    const ShadowCullingData* cullData = nullptr;
};

bool CastsShadows(const VisibleLight* light)
{
    return light != nullptr && light->light->m_Shadows.m_Type != 0;
}

// Grows the receiver bounds of the lights whose shadows the object takes: its main light's, and where the
// sub-shader takes them, its additive lights'.
void AddShadowReceiver(ForwardShaderRenderLoop& loop, const ShadowReceiving& receiving, const RenderNode& node,
                       const ForwardLightsBlock& block, const Glintwork::SubShader* subShader)
{
    const Matrix4x4f& worldToCamera = loop.context->worldToCamera;
    ForwardShadowLight& main = loop.mainShadowLight;
    if (CastsShadows(block.mainLight))
    {
        if (main.light == nullptr)
            main.light = block.mainLight;
        if (main.light == block.mainLight)
            main.GrowReceiverBounds(node.worldAABB);
        else
            ExpandShadowReceiverBounds(node.worldAABB, *block.mainLight, worldToCamera, loop.otherShadowLights,
                                       receiving.distance);
    }
    if (!receiving.localShadows || subShader == nullptr || !subShader->m_ForwardAddShadows)
        return;
    const VisibleLight* const* lights = block.GetLights();
    for (int32_t j = 0; j < block.additiveCount; ++j)
    {
        const VisibleLight* light = lights[j];
        if (CastsShadows(light) && light != main.light && light->castsShadows)
            ExpandShadowReceiverBounds(node.worldAABB, *light, worldToCamera, loop.otherShadowLights,
                                       receiving.distance);
    }
}

// Builds the object's lights block and appends its usable passes; an object without a usable sub-shader
// gets a block but no passes.
void PrepareObject(ForwardShaderRenderLoop& loop, int32_t objectIndex, bool vertexLit, bool softVegetation,
                   bool rgbmLightmaps, int32_t pixelLightLimit, const SphericalHarmonicsL2& ambient,
                   const LightProbeContext& lightProbes, const ShadowReceiving& receiving)
{
    const RenderObjectRecord& record = loop.objects[objectIndex];
    const SharedRendererScene& scene = *loop.context->scene;
    const RenderNode& node = loop.context->visibleNodes->GetNode(uint32_t(record.nodeIndex));
    ForwardLightingContext lighting;
    lighting.pixelLightLimit = vertexLit ? 0 : pixelLightLimit;
    lighting.ambient = ambient;
    lighting.layer = node.layer;
    lighting.worldAABB = node.worldAABB;
    const bool lightmapped = IsLightmapped(node);
    if (lightmapped)
        lighting.flags |= ForwardLightingContext::kStaticLightmap;
    const bool probeLit =
        NodeUsesLightProbes(node, lightProbes.InterpolationAvailable(), lightProbes.ExplicitDataAvailable());
    if (probeLit)
    {
        lighting.flags |= ForwardLightingContext::kLightProbes;
        lighting.lightProbes = &lightProbes;
        lighting.lightProbeUsage = node.lightProbeUsage;
        lighting.explicitProbeData = (node.rendererFlags & RendererData::kExplicitProbeData) != 0;
        lighting.probeCacheIndex = node.probeCacheIndex;
        lighting.probeSample = node.probeSample;
    }

    bool usesVertexLit = false;
    const int32_t subShaderIndex = ChooseSubShader(record, node, vertexLit, usesVertexLit);
    Glintwork::IntShader& runtime = *record.shader->GetRuntimeShader();
    const Glintwork::SubShader* subShader = subShaderIndex >= 0 && subShaderIndex < runtime.GetSubShaderCount()
                                                ? &runtime.GetSubShader(subShaderIndex)
                                                : nullptr;
    if (usesVertexLit)
        lighting.flags |= ForwardLightingContext::kVertexLit;
    else if (subShader != nullptr)
    {
        if (subShader->m_ForwardBaseOnlyDirectional)
            lighting.flags |= ForwardLightingContext::kOnlyDirectional;
        if (!subShader->m_HasForwardAddPass)
            lighting.flags |= ForwardLightingContext::kNoAdditivePass;
    }

    const LightImportance* run = nullptr;
    size_t runLength = 0;
    bool hasOffscreen = false;
    NodeLightRun(scene, uint32_t(record.nodeIndex), run, runLength, hasOffscreen);
    loop.blockOffsets.push_back(
        int32_t(BuildForwardLightsBlock(loop.blocks, run, runLength, hasOffscreen, scene.visibleLights, lighting)));
    const ForwardLightsBlock& block = loop.GetLightsBlock(objectIndex);
    const bool receiver = receiving.possible && (node.rendererFlags & RendererData::kReceiveShadows) != 0 &&
                          IsWithinShadowRange(*receiving.cullData, node.worldAABB);
    loop.shadowReceivers.push_back(receiver ? 1 : 0);
    if (receiver)
        AddShadowReceiver(loop, receiving, node, block, subShader);
    if (subShader == nullptr)
        return;

    const bool hasAdditiveLights = block.additiveCount > 0;
    auto usable = [&](const ShaderPass& pass)
    {
        return IsForwardPassUsable(softVegetation, pass.GetState().lightModeFlags, pass.GetState().lightMode,
                                   lightmapped, rgbmLightmaps, usesVertexLit, hasAdditiveLights);
    };
    int usableCount = 0;
    for (int32_t p = 0; p < subShader->GetPassCount() && usableCount < 2; ++p)
        usableCount += usable(*subShader->GetPass(p)) ? 1 : 0;
    bool first = true;
    for (int32_t p = 0; p < subShader->GetPassCount(); ++p)
    {
        ShaderPass& pass = *subShader->GetPass(p);
        if (!usable(pass))
            continue;
        uint32_t flags = uint32_t(p) | (uint32_t(pass.GetState().lightMode) << ForwardPassEntry::kLightModeShift);
        // Without a grab tracker yet, every grab pass is drawn in order.
        if (pass.GetKind() == kGrabPassKind)
        {
            flags |= ForwardPassEntry::kGrabInOrder;
            loop.flags |= ForwardShaderRenderLoop::kGrabInOrder;
        }
        if (first)
            flags |= ForwardPassEntry::kFirstPass;
        if (usableCount > 1)
            flags |= ForwardPassEntry::kMultiPass;
        if (lightmapped || probeLit)
            flags |= ForwardPassEntry::kLightmappedOrProbeLit;
        loop.entries.push_back(ForwardPassEntry{&pass, objectIndex, flags});
        first = false;
    }
}

bool DistanceSortWanted(const Camera& camera)
{
    return camera.m_OpaqueSortMode == kOpaqueSortFrontToBack ||
           (camera.m_OpaqueSortMode == kOpaqueSortDefault && !GraphicsCapsInstance()->skipsOpaqueDepthSort);
}

struct ChunkStartJobData
{
    const ForwardShaderRenderLoop* loop;
    GfxDeviceAsyncCommand::ArgScratch* const* scratches;
    size_t scratchCount;

    ForwardShaderRenderLoopScratch& Chunk(size_t i) const
    {
        return *static_cast<ForwardShaderRenderLoopScratch*>(scratches[i]);
    }
};

// Each chunk but the first starts after the projector nodes at or below the queues the chunks before it
// drew, so every projector node runs once, between the entries at its queue.
void ForwardChunkStartJob(void* userData)
{
    const auto& data = *static_cast<const ChunkStartJobData*>(userData);
    const ForwardShaderRenderLoop& loop = *data.loop;
    const RenderNodeQueue& nodes = *loop.context->visibleNodes;
    const uint32_t nodeEnd = nodes.GetNodeCount();
    uint32_t callbackIndex = uint32_t(nodes.GetExtractedCount());
    int32_t currentQueue = data.Chunk(0).startQueue;
    size_t chunk = 0;
    for (uint32_t i = 0; i < loop.entries.size(); ++i)
    {
        for (; chunk < data.scratchCount && data.Chunk(chunk).first == i; ++chunk)
        {
            data.Chunk(chunk).callbackIndex = callbackIndex;
            data.Chunk(chunk).currentQueue = currentQueue;
        }
        const int32_t queue = loop.objects[size_t(loop.entries[i].objectIndex)].renderQueue;
        if (queue > currentQueue)
        {
            while (callbackIndex < nodeEnd && int32_t(nodes.GetNode(callbackIndex).layer) <= queue)
                ++callbackIndex;
            currentQueue = queue;
        }
    }
}

void ExecuteForwardRenderLoop(ForwardShaderRenderLoop& loop, JobGroupHandle& sortFence, GlobalShaderState& passState,
                              bool opaque)
{
    const bool oneChunk =
        (loop.flags & ForwardShaderRenderLoop::kGrabInOrder) != 0 || passState.renderLoopInvertedFlag == 0;
    // Kept by the thread: every forward pass of every frame cuts its chunks and hands their scratches on.
    struct ChunkLists
    {
        dynamic_array<ForwardChunkRange> ranges{kMemRenderer};
        dynamic_array<GfxDeviceAsyncCommand::ArgScratch*> scratches{kMemRenderer};
    };
    ThreadScratchLease<ChunkLists> lists;
    const dynamic_array<ForwardChunkRange>& ranges = lists->ranges;
    ComputeForwardChunks(uint32_t(loop.entries.size()), oneChunk ? 1 : GetJobWorkerCount(), lists->ranges);
    const RenderNodeQueue& nodes = *loop.context->visibleNodes;
    dynamic_array<GfxDeviceAsyncCommand::ArgScratch*>& scratches = lists->scratches;
    scratches.clear();
    for (const ForwardChunkRange& range : ranges)
    {
        ForwardShaderRenderLoopScratch* scratch = ForwardShaderRenderLoopScratch::Create(*loop.context, passState);
        if (scratch == nullptr)
            break;
        scratch->first = range.first;
        scratch->end = range.end;
        scratch->startQueue = opaque ? 0 : kLastOpaqueRenderQueue + 1;
        scratch->currentQueue = scratch->startQueue;
        scratch->endQueue = opaque ? kLastOpaqueRenderQueue + 1 : 5000;
        scratch->callbackIndex = uint32_t(nodes.GetExtractedCount());
        scratches.push_back(scratch);
    }
    if (!scratches.empty())
        static_cast<ForwardShaderRenderLoopScratch*>(scratches.back())->lastChunk = true;
    ChunkStartJobData chunkStarts{&loop, scratches.data(), scratches.size()};
    JobGroupHandle startFence;
    JobGroupHandle& drawFence =
        scratches.size() >= 2 && !loop.entries.empty() && nodes.GetProjectorNodeCount() > 0 ? startFence : sortFence;
    if (&drawFence == &startFence)
        ScheduleJobAfter(startFence, &ForwardChunkStartJob, &chunkStarts, sortFence);
    GfxDeviceInstance()->ExecuteAsyncCommand(int32_t(scratches.size()), &ForwardDrawJob, scratches.data(), &loop,
                                             drawFence);
    WaitForJobGroup(sortFence);
    for (GfxDeviceAsyncCommand::ArgScratch* scratch : scratches)
        scratch->DropReference(kMemTempJobAlloc);
}
} // namespace forwardshaderrenderloopdetail

namespace fsrl = forwardshaderrenderloopdetail;

namespace
{
SharedObjectFreeList<ForwardShaderRenderLoop>& FreeLoops()
{
    static SharedObjectFreeList<ForwardShaderRenderLoop> list(kMemRenderer);
    return list;
}

SharedObjectFreeList<ForwardShaderRenderLoopScratch>& FreeScratches()
{
    static SharedObjectFreeList<ForwardShaderRenderLoopScratch> list(kMemRenderer);
    return list;
}
} // namespace

ForwardShaderRenderLoop* ForwardShaderRenderLoop::Create(RenderLoopContext& context)
{
    ForwardShaderRenderLoop* loop = FreeLoops().TakeOrMake();
    if (loop == nullptr)
        return nullptr;
    loop->context = &context;
    return loop;
}

void ForwardShaderRenderLoop::LastReferenceDropped(MemLabel)
{
    if (lightmapData != nullptr)
        lightmapData->DropReference(kMemDefault);
    lightmapData = nullptr;
    context = nullptr;
    mainLight = nullptr;
    spotCookie = ShaderTextureInfo();
    attenuation = ShaderTextureInfo();
    objects.clear();
    blockOffsets.clear();
    blocks.clear();
    entries.clear();
    shadowReceivers.clear();
    mainShadowLight = ForwardShadowLight();
    otherShadowLights.clear();
    shadowFade[0] = shadowFade[1] = 0.0f;
    shadowProjection = kShadowProjectionCloseFit;
    screenSpaceShadows = false;
    flags = kAlwaysSet;
    distanceSort = false;
    FreeLoops().Give(this);
}

const ForwardLightsBlock& ForwardShaderRenderLoop::GetLightsBlock(int32_t objectIndex) const
{
    return *reinterpret_cast<const ForwardLightsBlock*>(blocks.data() + blockOffsets[size_t(objectIndex)]);
}

ForwardShaderRenderLoopScratch* ForwardShaderRenderLoopScratch::Create(RenderLoopContext& context,
                                                                       const GlobalShaderState& passState)
{
    ForwardShaderRenderLoopScratch* scratch = FreeScratches().TakeOrMake();
    if (scratch == nullptr)
        return nullptr;
    scratch->passState.CopyFrom(passState);
    context.AddReference();
    scratch->context = &context;
    return scratch;
}

// The context's reference is gone with AfterJobRan, or goes here for a chunk whose job never ran.
void ForwardShaderRenderLoopScratch::LastReferenceDropped(MemLabel)
{
    AfterJobRan();
    device = nullptr;
    first = end = 0;
    callbackIndex = 0;
    currentQueue = startQueue = endQueue = 0;
    lastChunk = false;
    FreeScratches().Give(this);
}

void ForwardShaderRenderLoopScratch::AfterJobRan()
{
    if (context != nullptr)
        context->DropReference(kMemTempJobAlloc);
    context = nullptr;
}

bool IsForwardPassUsable(bool softVegetation, uint32_t passFlags, int32_t lightMode, bool lightmapped,
                         bool rgbmLightmaps, bool vertexLit, bool hasAdditiveLights)
{
    if ((passFlags & kLightModeFlagSoftVegetation) != 0 && !softVegetation)
        return false;
    if (vertexLit)
    {
        switch (lightMode)
        {
        case kLightModeAlways:
            return true;
        case kLightModeVertex:
            return !lightmapped;
        case kLightModeVertexLM:
            return lightmapped && !rgbmLightmaps;
        case kLightModeVertexLMRGBM:
            return lightmapped && rgbmLightmaps;
        default:
            return false;
        }
    }
    return lightMode == kLightModeAlways || lightMode == kLightModeForwardBase ||
           (lightMode == kLightModeForwardAdd && hasAdditiveLights);
}

dynamic_array<ForwardChunkRange> ComputeForwardChunks(uint32_t entryCount, int32_t chunkCount)
{
    dynamic_array<ForwardChunkRange> ranges(kMemTempAlloc);
    ComputeForwardChunks(entryCount, chunkCount, ranges);
    return ranges;
}

void ComputeForwardChunks(uint32_t entryCount, int32_t chunkCount, dynamic_array<ForwardChunkRange>& ranges)
{
    const uint32_t count = uint32_t(std::max(chunkCount, 1));
    const uint32_t size = std::max(fsrl::kMinimumChunkSize, entryCount / count + 1);
    ranges.clear();
    uint32_t first = 0;
    do
    {
        const uint32_t end = std::min(entryCount, first + size);
        ranges.push_back(ForwardChunkRange{first, end});
        first = end;
    } while (first < entryCount);
}

void RunForwardPass(RenderLoopContext& context, CameraCullingOutput& output,
                    const dynamic_array<RenderObjectRecord>& objects, ForwardPassKind kind, bool vertexLit)
{
    GlobalShaderState* passState = GlobalShaderStateInstance();
    GfxDevice* device = GfxDeviceInstance();
    ForwardShaderRenderLoop* loop = passState != nullptr ? ForwardShaderRenderLoop::Create(context) : nullptr;
    if (loop == nullptr)
        return;
    const bool opaque = kind != ForwardPassKind::kTransparent;
    const bool softVegetation = QualitySoftVegetation();
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const bool rgbmLightmaps = caps.shaderLevel >= 30;

    loop->objects = objects;
    loop->entries.reserve(objects.size());
    loop->blockOffsets.reserve(objects.size());
    loop->blocks.reserve(objects.size() * fsrl::kReservedBlockBytes);
    loop->shadowReceivers.reserve(objects.size());
    const QualitySettings* quality = GetQualitySettings();
    const int32_t pixelLightLimit = quality != nullptr ? quality->GetCurrent().pixelLightCount : 0;
    const BuildSettings* build = GetBuildSettings();
    fsrl::ShadowReceiving receiving;
    receiving.possible = opaque && !vertexLit && ScreenSpaceShadowsSupported(true);
    receiving.localShadows = receiving.possible && build != nullptr && build->hasLocalLightShadows;
    receiving.distance = quality != nullptr ? quality->GetShadowDistance() : 0.0f;
    receiving.cullData = &output.shadowCullData;
    if (quality != nullptr && quality->GetCurrent().shadowProjection == kShadowProjectionStableFit)
        loop->shadowProjection = kShadowProjectionStableFit;
    const RenderSettings* settings = GetRenderSettings();
    const SphericalHarmonicsL2 ambient =
        settings != nullptr ? settings->GetComputedAmbientProbe() : SphericalHarmonicsL2{};
    const LightProbeContext lightProbes = CaptureLightProbeContext();
    context.scene->WaitForLightLists();
    for (int32_t i = 0; i < int32_t(loop->objects.size()); ++i)
        fsrl::PrepareObject(*loop, i, vertexLit, softVegetation, rgbmLightmaps, pixelLightLimit, ambient, lightProbes,
                            receiving);
    loop->mainLight = PrepareForwardShadows(*loop, output);
    if (settings != nullptr)
        loop->spotCookie = FillTextureBinding(PPtr<Texture2D>(settings->m_SpotCookie.instanceID).Dereference(),
                                              SheetTextureIdMode::kOwnId);
    loop->attenuation = FillTextureBinding(GetBuiltinAttenuationTexture(), SheetTextureIdMode::kOwnId);
    loop->distanceSort = fsrl::DistanceSortWanted(*context.camera);
    if ((build == nullptr || build->enableDynamicBatching) && passState->renderLoopInvertedFlag == 0)
        loop->flags |= ForwardShaderRenderLoop::kDynamicBatching;

    fsrl::SortJobData sort{loop, opaque};
    JobGroupHandle sortFence;
    ScheduleJob(sortFence, &fsrl::SortEntriesJob, &sort);

    RenderForwardShadows(*loop, output.shadowCullData, 0, *passState);
    if (LightmapSettings* lightmaps = LightmapSettingsInstance())
    {
        loop->lightmapData = lightmaps->AcquireSharedData();
        SetLightmapDecodeValues(lightmaps->GetLightmapDecodeValues(), lightmaps->GetRealtimeLightmapDecodeValues(),
                                *passState);
    }
    device->RecordViewMatrix(context.worldToCamera);
    if (settings != nullptr)
        SetupAmbient(*settings);
    if (kind == ForwardPassKind::kOpaque)
        context.camera->ClearForRender(context.camera->GetClearSkyboxMaterial() != nullptr);
    RunCameraEvent(*context.camera, opaque ? kCameraEventBeforeForwardOpaque : kCameraEventBeforeForwardAlpha,
                   *context.commandBufferNodes);
    fsrl::ExecuteForwardRenderLoop(*loop, sortFence, *passState, opaque);
    device->RecordViewMatrix(context.worldToCamera);
    RunCameraEvent(*context.camera, opaque ? kCameraEventAfterForwardOpaque : kCameraEventAfterForwardAlpha,
                   *context.commandBufferNodes);
    ReleaseForwardShadowJobs(*loop);
    device->ReleaseAsyncCommandArg(loop);
}
