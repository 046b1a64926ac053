#include "Runtime/Camera/RenderLoops/DepthAndReplacementPasses.h"

#include <algorithm>
#include <bit>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/PerObjectConstants.h"
#include "Runtime/Camera/RenderLoops/RenderNodeDrawing.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/SharedObjectFreeList.h"
#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace depthreplacementdetail
{
constexpr uint32_t kShadowsOnly = 3;
constexpr uint32_t kEntriesPerChunk = 256;
constexpr uint32_t kNoStaticBatch = 0x3FFF;

// The data of one pass, shared read-only by its chunks; the last to drop it gives it back to the passes'
// free list.
template <class Entry> struct PassData : GfxDeviceAsyncCommand::Arg
{
    SharedRendererScene* scene = nullptr;
    dynamic_array<Entry> entries{kMemRenderer};
    JobGroupHandle fence;
    Matrix4x4f worldToCamera = Matrix4x4f::identity;
    ShadowProjection shadowProjection = kShadowProjectionCloseFit;
    bool dynamicBatching = false;

    static SharedObjectFreeList<PassData>& FreeList()
    {
        static SharedObjectFreeList<PassData> list(kMemRenderer);
        return list;
    }

    static PassData* Create() { return FreeList().TakeOrMake(); }

protected:
    friend class SharedObjectFreeList<PassData>;

    void LastReferenceDropped(MemLabel) override
    {
        if (scene != nullptr)
            scene->DropReference(kMemTempJobAlloc);
        scene = nullptr;
        entries.clear();
        fence = JobGroupHandle();
        worldToCamera = Matrix4x4f::identity;
        shadowProjection = kShadowProjectionCloseFit;
        dynamicBatching = false;
        FreeList().Give(this);
    }
};
using DepthPass = PassData<DepthEntry>;
using ReplacementPass = PassData<ReplacementEntry>;

struct DepthOrReplacementPassScratch : GfxDeviceAsyncCommand::ArgScratch
{
    void AfterJobRan() override { device = nullptr; }

    GlobalShaderState passState{kMemRenderer};
    uint32_t first = 0;
    uint32_t count = 0;

    static SharedObjectFreeList<DepthOrReplacementPassScratch>& FreeList()
    {
        static SharedObjectFreeList<DepthOrReplacementPassScratch> list(kMemRenderer);
        return list;
    }

protected:
    friend class SharedObjectFreeList<DepthOrReplacementPassScratch>;
    void LastReferenceDropped(MemLabel) override
    {
        device = nullptr;
        first = count = 0;
        FreeList().Give(this);
    }
};

template <class Pass> Pass* CreatePass(SharedRendererScene& scene, size_t reserve)
{
    Pass* pass = Pass::Create();
    if (pass == nullptr)
        return nullptr;
    scene.AddReference();
    pass->scene = &scene;
    pass->entries.reserve(reserve);
    if (CameraList* cameras = CameraListInstance())
        if (Camera* camera = cameras->CurrentCamera())
            pass->worldToCamera = camera->GetWorldToCameraMatrix();
    return pass;
}

bool DynamicBatchingAllowed(const GlobalShaderState& passState)
{
    const BuildSettings* build = GetBuildSettings();
    return (build == nullptr || build->enableDynamicBatching) && passState.renderLoopInvertedFlag == 0;
}

void AddDepthEntry(DepthPass& pass, const RenderNode& node, int32_t nodeIndex, int32_t materialIndex, float distance,
                   const ReplacementShaderRecord& replacement)
{
    const NodeMaterial& slot = node.materials[materialIndex];
    if (slot.sharedData == nullptr || slot.sharedData->shader == nullptr)
        return;
    Shader& materialShader = *slot.sharedData->shader;
    const Glintwork::IntShader* runtime = materialShader.GetRuntimeShader();
    if (runtime == nullptr)
        return;
    const int32_t queue = slot.customRenderQueue >= 0 ? slot.customRenderQueue : runtime->m_Queue;
    if (queue > kLastOpaqueRenderQueue)
        return;
    const int32_t subShader =
        SelectReplacementSubShader(materialShader, replacement.shader, replacement.tag, *slot.sharedData);
    if (subShader < 0)
        return;
    Shader* shader = replacement.shader != nullptr ? replacement.shader : &materialShader;
    uint32_t passIndex = 0;
    if (shader->GetShadowCasterPass(subShader, passIndex) == nullptr)
        return;
    pass.entries.push_back(DepthEntry{DepthEntryKey(subShader, node, distance, slot.sharedData->ownerInstanceID),
                                      nodeIndex, subShader, shader, materialIndex});
}

void AddReplacementEntry(ReplacementPass& pass, const RenderNode& node, int32_t nodeIndex, int32_t materialIndex,
                         float distance, Shader& replacement, int32_t tag)
{
    const NodeMaterial& slot = node.materials[materialIndex];
    if (slot.sharedData == nullptr || slot.sharedData->shader == nullptr)
        return;
    const int32_t subShader = SelectReplacementSubShader(*slot.sharedData->shader, &replacement, tag, *slot.sharedData);
    if (subShader < 0)
        return;
    pass.entries.push_back(ReplacementEntry{DepthEntryKey(subShader, node, distance, slot.sharedData->ownerInstanceID),
                                            nodeIndex, subShader, &replacement, materialIndex, node.lodFade,
                                            node.sortingKey, node.canvasOrder});
}

template <class Entry, bool (*Less)(const Entry&, const Entry&)> void SortJob(void* userData)
{
    PassData<Entry>& pass = *static_cast<PassData<Entry>*>(userData);
    std::sort(pass.entries.begin(), pass.entries.end(), Less);
}

void DepthPassDrawJob(GfxDeviceAsyncCommand::ArgScratch* argScratch, const GfxDeviceAsyncCommand::Arg* argument);
void ReplacementPassDrawJob(GfxDeviceAsyncCommand::ArgScratch* argScratch, const GfxDeviceAsyncCommand::Arg* argument);

// Sorts on a worker, then draws the chunks; takes over the caller's reference on the pass.
template <class Entry, bool (*Less)(const Entry&, const Entry&)>
void ExecutePass(PassData<Entry>* pass, GlobalShaderState& passState, GfxDeviceAsyncCommand::JobFunction draw)
{
    ScheduleJob(pass->fence, &SortJob<Entry, Less>, pass);
    const int32_t workers = passState.renderLoopInvertedFlag != 0 ? GetJobWorkerCount() : 1;
    // Kept by the thread: every pass of every frame cuts its chunks and hands their scratches on.
    struct ChunkLists
    {
        dynamic_array<ForwardChunkRange> chunks{kMemRenderer};
        dynamic_array<GfxDeviceAsyncCommand::ArgScratch*> scratches{kMemRenderer};
    };
    ThreadScratchLease<ChunkLists> lists;
    ComputeDepthPassChunks(uint32_t(pass->entries.size()), workers, lists->chunks);
    dynamic_array<GfxDeviceAsyncCommand::ArgScratch*>& scratches = lists->scratches;
    scratches.clear();
    for (const ForwardChunkRange& chunk : lists->chunks)
    {
        auto* scratch = DepthOrReplacementPassScratch::FreeList().TakeOrMake();
        if (scratch == nullptr)
            break;
        scratch->passState.CopyFrom(passState);
        scratch->first = chunk.first;
        scratch->count = chunk.end - chunk.first;
        scratches.push_back(scratch);
    }
    GfxDevice& device = *GfxDeviceInstance();
    device.ExecuteAsyncCommand(int32_t(scratches.size()), draw, scratches.data(), pass, pass->fence);
    WaitForJobGroup(pass->fence);
    for (GfxDeviceAsyncCommand::ArgScratch* scratch : scratches)
        scratch->DropReference(kMemTempJobAlloc);
    pass->DropReference(kMemTempJobAlloc);
}

// What consecutive depth entries share to draw as one batch.
struct DepthDrawKey
{
    const SharedMaterialData* material = nullptr;
    const Shader* shader = nullptr;
    const ShaderPass* pass = nullptr;
    uint32_t word = 0;
    bool operator==(const DepthDrawKey&) const = default;
};

enum DepthKeyBits : uint32_t
{
    kKeySubShaderMask = 0x7FFF,
    kKeyMirrored = 1u << 15,
    kKeyLODFading = 1u << 16,
    kKeyLODFadeNegative = 1u << 17,
};

int LODFadeMode(uint32_t word)
{
    if ((word & kKeyLODFading) == 0)
        return 0;
    return (word & kKeyLODFadeNegative) != 0 ? -1 : 1;
}

bool Mirrored(const RenderNode& node)
{
    return (node.transformType & RenderNode::kFlipsCulling) != 0;
}

const FastPropertyName& LightShadowBiasName()
{
    static const FastPropertyName name = []
    {
        FastPropertyName n;
        n.AssignFromName("tessaly_LightShadowBias");
        return n;
    }();
    return name;
}

void DepthPassDrawJob(GfxDeviceAsyncCommand::ArgScratch* argScratch, const GfxDeviceAsyncCommand::Arg* argument)
{
    auto& scratch = *static_cast<DepthOrReplacementPassScratch*>(argScratch);
    const auto& pass = *static_cast<const DepthPass*>(argument);
    const RenderNodeQueue& nodes = pass.scene->visibleNodes;
    DrawBatcher batcher(&scratch, nodes, pass.dynamicBatching, true);
    LODFadeTracker lodFade;
    lodFade.Begin(batcher);
    scratch.device->RecordViewMatrix(pass.worldToCamera);
    batcher.binding.builtins->vectors[LightShadowBiasName().BuiltinIndex()] = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    SetShadowKeywords(scratch.passState.keywords, kLightDirectional, 1, pass.shadowProjection, false, false);

    DepthDrawKey current;
    bool hasCurrent = false;
    for (uint32_t i = scratch.first; i < scratch.first + scratch.count; ++i)
    {
        const DepthEntry& entry = pass.entries[i];
        const RenderNode& node = nodes.GetNode(uint32_t(entry.nodeIndex));
        const SharedMaterialData& material = *node.materials[entry.materialIndex].sharedData;
        uint32_t passIndex = 0;
        ShaderPass* shadowPass = entry.shader->GetShadowCasterPass(entry.subShader, passIndex);
        const DepthDrawKey key{&material, entry.shader, shadowPass,
                               (uint32_t(entry.subShader) & kKeySubShaderMask) | (Mirrored(node) ? kKeyMirrored : 0u) |
                                   (node.lodFade != 0.0f ? kKeyLODFading : 0u) |
                                   (node.lodFade < 0.0f ? kKeyLODFadeNegative : 0u)};
        lodFade.Update(node.lodFade);
        if (!hasCurrent || !(key == current) || !CanJoinBatch(batcher, node, node.batchFlags))
        {
            batcher.Flush();
            current = key;
            hasCurrent = true;
            SetLODFadeKeywords(scratch.passState.keywords, LODFadeMode(key.word));
            SetWorldTransformSign(*batcher.binding.builtins, (key.word & kKeyMirrored) != 0);
            batcher.ApplyPass(scratch.passState, material, entry.shader, *shadowPass, node.batchFlags,
                              !pass.dynamicBatching, nullptr);
        }
        batcher.AddNode(BatchEntry{uint32_t(entry.nodeIndex), NodeSubMeshIndex(node, entry.materialIndex)});
    }
    batcher.Flush();
    scratch.passState.keywords.Reset(kKeywordInstancingOn);
}

void ReplacementPassDrawJob(GfxDeviceAsyncCommand::ArgScratch* argScratch, const GfxDeviceAsyncCommand::Arg* argument)
{
    auto& scratch = *static_cast<DepthOrReplacementPassScratch*>(argScratch);
    const auto& pass = *static_cast<const ReplacementPass*>(argument);
    const RenderNodeQueue& nodes = pass.scene->visibleNodes;
    DrawBatcher batcher(&scratch, nodes, pass.dynamicBatching, true);
    scratch.device->RecordViewMatrix(pass.worldToCamera);
    for (uint32_t i = scratch.first; i < scratch.first + scratch.count; ++i)
    {
        const ReplacementEntry& entry = pass.entries[i];
        const RenderNode& node = nodes.GetNode(uint32_t(entry.nodeIndex));
        const SharedMaterialData& material = *node.materials[entry.materialIndex].sharedData;
        SetNodeLODFade(*batcher.binding.builtins, scratch.passState.keywords, entry.lodFade);
        SetWorldTransformSign(*batcher.binding.builtins, Mirrored(node));
        const Glintwork::IntShader* runtime = entry.shader->GetRuntimeShader();
        if (runtime == nullptr || entry.subShader >= runtime->GetSubShaderCount())
            continue;
        const Glintwork::SubShader& subShader = runtime->GetSubShader(entry.subShader);
        for (int32_t p = 0; p < subShader.GetPassCount(); ++p)
            DrawRenderNodePass(batcher, scratch.passState, material, entry.shader, *subShader.GetPass(p),
                               uint32_t(entry.nodeIndex), NodeSubMeshIndex(node, entry.materialIndex), false);
    }
    scratch.passState.keywords.Reset(kKeywordInstancingOn);
}

ShadowProjection CurrentShadowProjection()
{
    const QualitySettings* quality = GetQualitySettings();
    return quality != nullptr && quality->GetCurrent().shadowProjection == kShadowProjectionStableFit
               ? kShadowProjectionStableFit
               : kShadowProjectionCloseFit;
}

DepthPass* CreateDepthPass(SharedRendererScene& scene, size_t reserve, bool noBatching,
                           const GlobalShaderState& passState)
{
    DepthPass* pass = CreatePass<DepthPass>(scene, reserve);
    if (pass != nullptr)
    {
        pass->shadowProjection = CurrentShadowProjection();
        pass->dynamicBatching = !noBatching && DynamicBatchingAllowed(passState);
    }
    return pass;
}
} // namespace depthreplacementdetail

namespace drd = depthreplacementdetail;

uint64_t DepthEntryKey(int32_t subShader, const RenderNode& node, float distance, int32_t materialKey)
{
    const uint64_t batch =
        node.staticBatchSubMeshCount != 0 ? (node.meshId & drd::kNoStaticBatch) : drd::kNoStaticBatch;
    const uint64_t coarseDistance = std::bit_cast<uint32_t>(distance) >> 22;
    return (uint64_t(uint32_t(subShader) & 0xFF) << 56) | (batch << 42) | (coarseDistance << 32) |
           (uint64_t((uint32_t(materialKey) >> 1) & 0xFF) << 24) |
           (uint64_t(node.staticBatchFirstSubMesh & 0xFF) << 16) | uint64_t(node.meshId & 0xFFFF);
}

bool DepthEntryLess(const DepthEntry& a, const DepthEntry& b)
{
    return a.key < b.key;
}

bool ReplacementEntryLess(const ReplacementEntry& a, const ReplacementEntry& b)
{
    if (a.sortingKey != b.sortingKey)
        return a.sortingKey < b.sortingKey;
    if (a.key != b.key)
        return a.key < b.key;
    return uint16_t(a.canvasOrder) > uint16_t(b.canvasOrder);
}

void ComputeDepthPassChunks(uint32_t entryCount, int32_t workerCount, dynamic_array<ForwardChunkRange>& chunks)
{
    const uint32_t count = std::min(uint32_t(std::max(workerCount, 1)), entryCount / drd::kEntriesPerChunk + 1);
    const uint32_t size = entryCount / count;
    chunks.clear();
    for (uint32_t i = 0; i < count; ++i)
        chunks.push_back(ForwardChunkRange{i * size, i + 1 == count ? entryCount : (i + 1) * size});
}

int32_t ReplacementTagFromName(const char* tagName)
{
    return tagName == nullptr || tagName[0] == '\0' ? -1 : ShaderTagRegistry::GetOrRegister(tagName);
}

void RenderDepthPassFromQueue(SharedRendererScene& scene, const ReplacementShaderRecord& replacement, bool noBatching,
                              GlobalShaderState& passState)
{
    const RenderNodeQueue& nodes = scene.visibleNodes;
    if (nodes.GetExtractedCount() == 0)
        return;
    drd::DepthPass* pass = drd::CreateDepthPass(scene, nodes.GetNodeCount(), noBatching, passState);
    if (pass == nullptr)
        return;
    for (uint32_t i = 0; i < nodes.GetNodeCount(); ++i)
    {
        const RenderNode& node = nodes.GetNode(i);
        if (((node.rendererFlags & RendererData::kCastShadowsMask) >> RendererData::kCastShadowsShift) ==
            drd::kShadowsOnly)
            continue;
        const float distance = geometrymath::MultiplyPoint3(pass->worldToCamera, node.worldAABB.m_Center).z;
        for (int32_t j = 0; j < node.materialCount; ++j)
            drd::AddDepthEntry(*pass, node, int32_t(i), j, distance, replacement);
    }
    drd::ExecutePass<DepthEntry, &DepthEntryLess>(pass, passState, &drd::DepthPassDrawJob);
}

void RenderDepthPassFromList(const dynamic_array<RenderObjectRecord>& list, SharedRendererScene& scene,
                             const ReplacementShaderRecord& replacement, bool noBatching, GlobalShaderState& passState)
{
    if (list.empty())
        return;
    drd::DepthPass* pass = drd::CreateDepthPass(scene, list.size(), noBatching, passState);
    if (pass == nullptr)
        return;
    for (const RenderObjectRecord& record : list)
        drd::AddDepthEntry(*pass, scene.visibleNodes.GetNode(uint32_t(record.nodeIndex)), record.nodeIndex,
                           record.materialIndex, record.sortDistance, replacement);
    drd::ExecutePass<DepthEntry, &DepthEntryLess>(pass, passState, &drd::DepthPassDrawJob);
}

void RenderReplacementPassFromQueue(SharedRendererScene& scene, Shader& replacement, const char* tagName,
                                    GlobalShaderState& passState)
{
    const RenderNodeQueue& nodes = scene.visibleNodes;
    if (nodes.GetExtractedCount() == 0)
        return;
    drd::ReplacementPass* pass = drd::CreatePass<drd::ReplacementPass>(scene, nodes.GetNodeCount());
    if (pass == nullptr)
        return;
    pass->dynamicBatching = drd::DynamicBatchingAllowed(passState);
    const int32_t tag = ReplacementTagFromName(tagName);
    for (uint32_t i = 0; i < nodes.GetNodeCount(); ++i)
    {
        const RenderNode& node = nodes.GetNode(i);
        const float distance = geometrymath::MultiplyPoint3(pass->worldToCamera, node.worldAABB.m_Center).z;
        for (int32_t j = 0; j < node.materialCount; ++j)
            drd::AddReplacementEntry(*pass, node, int32_t(i), j, distance, replacement, tag);
    }
    drd::ExecutePass<ReplacementEntry, &ReplacementEntryLess>(pass, passState, &drd::ReplacementPassDrawJob);
}

void RenderReplacementPassFromList(const dynamic_array<RenderObjectRecord>& list, SharedRendererScene& scene,
                                   Shader& replacement, const char* tagName, GlobalShaderState& passState)
{
    if (list.empty())
        return;
    drd::ReplacementPass* pass = drd::CreatePass<drd::ReplacementPass>(scene, list.size());
    if (pass == nullptr)
        return;
    pass->dynamicBatching = drd::DynamicBatchingAllowed(passState);
    const int32_t tag = ReplacementTagFromName(tagName);
    for (const RenderObjectRecord& record : list)
        drd::AddReplacementEntry(*pass, scene.visibleNodes.GetNode(uint32_t(record.nodeIndex)), record.nodeIndex,
                                 record.materialIndex, record.sortDistance, replacement, tag);
    drd::ExecutePass<ReplacementEntry, &ReplacementEntryLess>(pass, passState, &drd::ReplacementPassDrawJob);
}
