#include "Runtime/Camera/Culling/CameraCullingOutput.h"

#include <cstring>

#include "Runtime/Camera/Culling/SceneCulling.h"
#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/ReflectionProbes/ReflectionProbeManager.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Graphics/Renderer/BaseRenderer.h"
#include "Runtime/Graphics/Renderer/RenderNodeExtraction.h"

namespace
{
constexpr int kMinimumItemsPerJob = 256;

void CullSourceRange(void* userData, unsigned jobIndex)
{
    auto& jobs = *static_cast<SourceVisibilityJobs*>(userData);
    const CameraCullingOutput& output = *jobs.output;
    const RendererSource& source = output.sources[jobs.source];
    const JobRange& range = jobs.ranges[jobIndex];
    const size_t first = static_cast<size_t>(range.startIndex);
    int32_t* indices = output.visibleIndices[jobs.source].indices + first;
    VisibleIndexList slice{
        indices,
        CullEntryRange(source.items, first, first + static_cast<size_t>(range.itemCount), output.parameters, indices),
        static_cast<size_t>(range.itemCount)};
    CullByFrustum(slice, source.bounds, output.parameters);
    CullByLayerDistance(slice, source.items, source.bounds, output.parameters);
    jobs.kept[jobIndex] = slice.count;
}

void CombineSourceRanges(void* userData)
{
    auto& jobs = *static_cast<SourceVisibilityJobs*>(userData);
    VisibleIndexList& list = jobs.output->visibleIndices[jobs.source];
    size_t count = 0;
    for (int i = 0; i < jobs.jobCount; ++i)
    {
        const size_t start = static_cast<size_t>(jobs.ranges[i].startIndex);
        if (start != count)
            std::memmove(list.indices + count, list.indices + start, jobs.kept[i] * sizeof(int32_t));
        count += jobs.kept[i];
    }
    list.count = count;
}
void GatherCallbackLists(void* userData)
{
    auto& output = *static_cast<CameraCullingOutput*>(userData);
    bool typeHasCallbacks[EngineCallbacks::kRendererTypeListCount];
    for (int type = 0; type < EngineCallbacks::kRendererTypeListCount; ++type)
        typeHasCallbacks[type] = EngineCallbacks::Get().visibleRenderersOfType[type].Count() > 0;
    for (int k = 0; k < kRendererSourceCount; ++k)
    {
        const VisibleIndexList& list = output.visibleIndices[k];
        const RendererSceneItem* items = output.sources[k].items;
        for (size_t i = 0; i < list.count; ++i)
        {
            const RendererSceneItem& item = items[list.indices[i]];
            if ((item.flags & RendererSceneItem::kWillRenderObject) != 0)
                output.willRenderObject.push_back(item.renderer);
            const uint32_t type = item.renderer->GetRendererType();
            if (type < EngineCallbacks::kRendererTypeListCount && typeHasCallbacks[type])
                output.typeVisibleLists[type].push_back(item.renderer);
        }
    }
}
} // namespace

CameraCullingOutput::CameraCullingOutput()
{
    for (dynamic_array<BaseRenderer*>& list : typeVisibleLists)
        list = dynamic_array<BaseRenderer*>(kMemCulling);
    visibleLights.lights = dynamic_array<VisibleLight>(kMemCulling);
}

CameraCullingOutput::~CameraCullingOutput()
{
    Clear();
    for (VisibleIndexList& list : visibleIndices)
        if (list.indices != nullptr)
            TESSALY_FREE(kMemCulling, list.indices);
    for (VisibleIndexList& list : spareIndexLists)
        TESSALY_FREE(kMemCulling, list.indices);
}

void CameraCullingOutput::Clear()
{
    WaitForJobs();
    if (sharedScene != nullptr)
        sharedScene->DropReference(kMemTempJobAlloc);
    sharedScene = nullptr;
    visibilityFence = JobFenceHolder();
    for (VisibleIndexList& list : visibleIndices)
        list.count = 0;
    parameters = CameraCullingParameters();
    for (RendererSource& source : sources)
        source = RendererSource();
    for (SourceVisibilityJobs& jobs : visibilityJobs)
        jobs = SourceVisibilityJobs{};
    callbackListsFence = JobGroupHandle();
    willRenderObject.clear();
    for (dynamic_array<BaseRenderer*>& list : typeVisibleLists)
        list.clear();
    visibleLights.Clear();
    shadowCullData = ShadowCullingData();
    for (ShadowedLightRecord& record : shadowedLights)
        for (VisibleIndexList& list : record.casters)
            GiveBackIndexList(list);
    shadowedLights.clear();
    replacementShader = nullptr;
    replacementTag = -1;
    isCulled = false;
    renderingPath = 1;
}

VisibleIndexList CameraCullingOutput::TakeIndexList(size_t count)
{
    for (size_t i = 0; i < spareIndexLists.size(); ++i)
    {
        if (spareIndexLists[i].capacity < count)
            continue;
        VisibleIndexList list = spareIndexLists[i];
        spareIndexLists[i] = spareIndexLists.back();
        spareIndexLists.resize(spareIndexLists.size() - 1);
        return list;
    }
    VisibleIndexList list;
    list.indices = static_cast<int32_t*>(TESSALY_MALLOC(kMemCulling, count * sizeof(int32_t)));
    list.capacity = list.indices != nullptr ? count : 0;
    return list;
}

void CameraCullingOutput::GiveBackIndexList(VisibleIndexList& list)
{
    if (list.indices != nullptr && !spareIndexLists.push_back(VisibleIndexList{list.indices, 0, list.capacity}))
        TESSALY_FREE(kMemCulling, list.indices);
    list = VisibleIndexList{};
}

void CameraCullingOutput::WaitForJobs()
{
    WaitForJobGroup(visibilityFence.handle);
    WaitForJobGroup(callbackListsFence);
    for (ShadowedLightRecord& record : shadowedLights)
        WaitForJobGroup(record.casterCullingFence);
}

SharedRendererScene* CameraCullingOutput::GetOrCreateSharedScene()
{
    if (sharedScene != nullptr)
        return sharedScene;
    sharedScene = SharedRendererScene::Create();
    if (sharedScene == nullptr)
        return nullptr;
    // Projectors draw with their own materials, which a replacement render does not want.
    const uint32_t flags =
        replacementShader != nullptr ? kBuildCameraPass & ~kBuildAppendProjectorNodes : kBuildCameraPass;
    BuildRenderNodeQueue(sharedScene->visibleNodes, sources, visibleIndices, flags);
    sharedScene->visibleLights.CopyFrom(visibleLights);
    if (const ReflectionProbeManager* probes = ReflectionProbeManagerInstance())
    {
        const ReflectionProbeFrameData& frame = probes->GetFrameData();
        ReflectionProbeFrameData& copy = sharedScene->reflectionProbeData;
        copy.cubeBoxes = frame.cubeBoxes;
        copy.cubeInfos = frame.cubeInfos;
        copy.cardFrames = frame.cardFrames;
        copy.cardInfos = frame.cardInfos;
        copy.defaultBlend = frame.defaultBlend;
    }
    sharedScene->ScheduleLightLists(renderingPath);
    return sharedScene;
}

void ScheduleCallbackListJob(CameraCullingOutput& output)
{
    for (dynamic_array<BaseRenderer*>& list : output.typeVisibleLists)
        list.clear();
    ScheduleJobAfter(output.callbackListsFence, GatherCallbackLists, &output, output.visibilityFence.handle);
}

bool ScheduleVisibilityJobs(CameraCullingOutput& output)
{
    for (int k = 0; k < kRendererSourceCount; ++k)
    {
        VisibleIndexList& list = output.visibleIndices[k];
        const size_t count = output.sources[k].items != nullptr ? output.sources[k].count : 0;
        list.count = 0;
        if (list.capacity >= count)
            continue;
        output.GiveBackIndexList(list);
        list = output.TakeIndexList(count);
        if (list.indices == nullptr)
            return false;
    }
    BeginFenceList(output.visibilityFence, kRendererSourceCount);
    for (int k = 0; k < kRendererSourceCount; ++k)
    {
        SourceVisibilityJobs& jobs = output.visibilityJobs[k];
        jobs = SourceVisibilityJobs{};
        jobs.output = &output;
        jobs.source = k;
        const size_t count = output.sources[k].items != nullptr ? output.sources[k].count : 0;
        if (count == 0)
            continue;
        jobs.jobCount = ConfigureJobRanges(jobs.ranges, static_cast<int>(count), kMinimumItemsPerJob);
        AddParallelJobToFenceList(output.visibilityFence, CullSourceRange, &jobs, jobs.jobCount, JobGroupHandle(),
                                  CombineSourceRanges);
    }
    EndFenceList(output.visibilityFence);
    return true;
}
