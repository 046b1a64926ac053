#include "Runtime/Camera/Shadows/ShadowCasterCulling.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Culling/FrustumPlanes.h"
#include "Runtime/Camera/Culling/SceneCulling.h"
#include "Runtime/Camera/CurrentCameraProvider.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Shadows/ShadowCasterFilter.h"
#include "Runtime/Camera/Shadows/ShadowCasterPlanes.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/SharedObjectFreeList.h"
#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/Core/Jobs/JobFenceList.h"
#include "Runtime/Graphics/Renderer/BaseRenderer.h"

namespace
{
constexpr int kMinimumCastersPerJob = 4096;
constexpr float kSpotNearPlane = 1e-4f;

enum CasterVolume
{
    kDirectionalCasterVolume,
    kPointCasterVolume,
    kSpotCasterVolume,
};

// One renderer source of one light: the ranges write their casters from their own start, the combine
// step closes the gaps and gives the job back to the free list.
struct CasterListJob
{
    const CameraCullingParameters* casterParameters;
    const CameraCullingParameters* cameraParameters;
    RendererSource source;
    ShadowCasterFilter filter;
    CasterVolume volume;
    Vector3f lightPosition;
    float range;
    SpotCasterVolume spot;
    VisibleIndexList* output;
    int rangeCount;
    JobRange ranges[kMaxJobRanges];
    size_t kept[kMaxJobRanges];
};

// Every shadowed light of every frame schedules its list jobs again.
SharedObjectFreeList<CasterListJob>& FreeCasterJobs()
{
    static SharedObjectFreeList<CasterListJob> list(kMemCulling);
    return list;
}

void CullCasterRange(void* userData, unsigned rangeIndex)
{
    CasterListJob& job = *static_cast<CasterListJob*>(userData);
    const JobRange& range = job.ranges[rangeIndex];
    const size_t first = static_cast<size_t>(range.startIndex);
    const size_t end = first + static_cast<size_t>(range.itemCount);
    int32_t* indices = job.output->indices + first;
    VisibleIndexList slice{indices, CullRangeByFrustum(job.source.bounds, first, end, *job.casterParameters, indices),
                           static_cast<size_t>(range.itemCount)};
    // The camera's own parameters: the planar layer distances lie along its far plane, which the caster
    // planes no longer hold at its place.
    CullByCullableAndDistance(slice, job.source.items, job.source.bounds, *job.cameraParameters);
    switch (job.volume)
    {
    case kDirectionalCasterVolume:
        CullShadowCasters(slice, job.source.items, job.source.bounds, job.filter);
        break;
    case kPointCasterVolume:
        CullPointLightCasters(slice, job.source.items, job.source.bounds, job.filter, job.lightPosition, job.range);
        break;
    case kSpotCasterVolume:
        CullSpotLightCasters(slice, job.source.items, job.source.bounds, job.filter, job.spot);
        break;
    }
    job.kept[rangeIndex] = slice.count;
}

void CombineCasterRanges(void* userData)
{
    CasterListJob* job = static_cast<CasterListJob*>(userData);
    VisibleIndexList& list = *job->output;
    size_t count = 0;
    for (int i = 0; i < job->rangeCount; ++i)
    {
        const size_t start = static_cast<size_t>(job->ranges[i].startIndex);
        if (start != count)
            std::memmove(list.indices + count, list.indices + start, job->kept[i] * sizeof(int32_t));
        count += job->kept[i];
    }
    list.count = count;
    FreeCasterJobs().Give(job);
}

bool HasRenderers(const RendererSource& source)
{
    return source.items != nullptr && source.bounds != nullptr && source.count > 0;
}

void GiveBackCasters(CameraCullingOutput& output, ShadowedLightRecord& record)
{
    for (VisibleIndexList& list : record.casters)
        output.GiveBackIndexList(list);
}

// What every list job of one light shares.
struct LightCasterJobs
{
    CasterVolume volume;
    ShadowCasterFilter filter;
    Vector3f lightPosition;
    float range;
    SpotCasterVolume spot;
};

void ScheduleRecord(CameraCullingOutput& output, ShadowedLightRecord& record, const LightCasterJobs& light)
{
    int nonEmpty = 0;
    for (const RendererSource& source : output.sources)
        nonEmpty += HasRenderers(source) ? 1 : 0;
    if (nonEmpty == 0)
        return;
    JobFenceHolder fences;
    BeginFenceList(fences, nonEmpty);
    for (int k = 0; k < kRendererSourceCount; ++k)
    {
        const RendererSource& source = output.sources[k];
        if (!HasRenderers(source))
            continue;
        VisibleIndexList& list = record.casters[k];
        list = output.TakeIndexList(source.count);
        CasterListJob* job = list.indices != nullptr ? FreeCasterJobs().Take() : nullptr;
        if (job == nullptr && list.indices != nullptr)
            if (void* memory = FreeCasterJobs().Allocate())
                job = new (memory) CasterListJob{};
        if (job == nullptr)
        {
            output.GiveBackIndexList(list);
            continue;
        }
        *job = CasterListJob{};
        job->casterParameters = &record.casterParameters;
        job->cameraParameters = &output.parameters;
        job->source = source;
        job->filter = light.filter;
        job->volume = light.volume;
        job->lightPosition = light.lightPosition;
        job->range = light.range;
        job->spot = light.spot;
        job->output = &list;
        job->rangeCount = ConfigureJobRanges(job->ranges, static_cast<int>(source.count), kMinimumCastersPerJob);
        AddParallelJobToFenceList(fences, CullCasterRange, job, job->rangeCount, JobGroupHandle(), CombineCasterRanges);
    }
    EndFenceList(fences);
    record.casterCullingFence = fences.handle;
}

// The record's light, or null when its index does not name a visible light.
const SharedLightData* RecordLight(const CameraCullingOutput& output, const ShadowedLightRecord& record)
{
    const auto& lights = output.visibleLights.lights;
    if (record.visibleLightIndex < 0 || static_cast<size_t>(record.visibleLightIndex) >= lights.size())
        return nullptr;
    return lights[static_cast<size_t>(record.visibleLightIndex)].light;
}

ShadowCasterFilter MakeFilter(const CameraCullingOutput& output, const SharedLightData& light)
{
    ShadowCasterFilter filter;
    filter.shadowCullData = &output.shadowCullData;
    filter.excludeLightmapped = light.m_Type != kLightArea && light.m_BakedIndex >= 0 &&
                                light.m_Lightmapping == kLightmappingRealtime && output.parameters.lightmappedScene;
    filter.casterLayerMask = light.m_CullingMask.m_Bits & output.shadowCullData.cullingMask;
    return filter;
}

void ScheduleRecords(size_t firstRecord, size_t endRecord, CameraCullingOutput& output, ShadowCasterLightKind kind)
{
    if (output.renderingPath == kRenderPathVertexLit)
        return;
    const ShadowCullingData& data = output.shadowCullData;
    const bool noExclusions[6] = {};
    endRecord = std::min(endRecord, output.shadowedLights.size());
    for (size_t r = firstRecord; r < endRecord; ++r)
    {
        ShadowedLightRecord& record = output.shadowedLights[r];
        const SharedLightData* light = RecordLight(output, record);
        if (light == nullptr)
            continue;
        WaitForJobGroup(record.casterCullingFence);
        GiveBackCasters(output, record);

        record.casterParameters = output.parameters;
        const Vector3f lightVector = kind == kDirectionalCasterLight ? geometrymath::Column(light->m_LocalToWorld, 2)
                                                                     : light->m_LocalToWorld.GetPosition();
        Plane planes[kMaxShadowCasterPlanes];
        const int planeCount =
            BuildShadowCasterPlanes(data.orthographic, data.shadowPlanes, data.shadowClipToWorld, data.position, kind,
                                    lightVector, planes, noExclusions, 1.0f, data.distanceRatio);
        record.casterParameters.SetCullingPlanes(planes, planeCount);
        record.casterParameters.position = data.position;

        LightCasterJobs jobs{};
        jobs.filter = MakeFilter(output, *light);
        if (kind == kDirectionalCasterLight)
        {
            record.casterParameters.lightDirection = -lightVector;
            jobs.volume = kDirectionalCasterVolume;
        }
        else if (light->m_Type == kLightPoint)
        {
            jobs.volume = kPointCasterVolume;
            jobs.lightPosition = lightVector;
            jobs.range = light->m_Range;
        }
        else
        {
            jobs.volume = kSpotCasterVolume;
            jobs.spot.projection.MakePerspectiveCotan(light->m_SpotCotangent, kSpotNearPlane, light->m_Range);
            jobs.spot.view.MakeScale(Vector3f(1.0f, 1.0f, -1.0f));
            jobs.spot.view.MultiplyInPlace(light->m_WorldToLocal);
            Matrix4x4f viewProjection = jobs.spot.projection;
            viewProjection.MultiplyInPlace(jobs.spot.view);
            ExtractFrustumPlanes(viewProjection, jobs.spot.planes);
        }
        ScheduleRecord(output, record, jobs);
    }
}
} // namespace

size_t AssignShadowIndices(CameraCullingOutput& output, size_t first, size_t end)
{
    auto& lights = output.visibleLights.lights;
    auto& records = output.shadowedLights;
    // Caster jobs hold on to their records, so the records must never move: there is at most one per light.
    if (records.capacity() < lights.size() && !records.reserve(lights.size()))
        return 0;
    end = std::min(end, lights.size());
    size_t added = 0;
    for (size_t i = first; i < end; ++i)
    {
        VisibleLight& light = lights[i];
        if (!light.isVisible || !light.castsShadows || light.light == nullptr || light.light->m_Shadows.m_Type == 0)
        {
            light.shadowIndex = -1;
            continue;
        }
        light.shadowIndex = static_cast<int32_t>(records.size());
        records.push_back(ShadowedLightRecord{});
        records.back().visibleLightIndex = static_cast<int32_t>(i);
        ++added;
    }
    return added;
}

void ScheduleShadowCasterCulling(size_t recordCount, CameraCullingOutput& output)
{
    ScheduleRecords(0, recordCount, output, kDirectionalCasterLight);
}

void ScheduleLocalShadowCasterCulling(size_t firstRecord, size_t endRecord, CameraCullingOutput& output)
{
    ScheduleRecords(firstRecord, endRecord, output, kPositionalCasterLight);
}

void InvokeShadowCasterCallbacks(const VisibleIndexList (&casters)[kRendererSourceCount],
                                 const ShadowCullingData& shadowCullData, const SharedLightData& light)
{
    EngineCallbacks& callbacks = EngineCallbacks::Get();
    bool anyCallbacks = false;
    for (const VisibleRenderersCallbackList& list : callbacks.visibleRenderersOfType)
        anyCallbacks = anyCallbacks || list.Count() > 0;
    const RendererSource* sources =
        shadowCullData.sceneCullingData != nullptr ? shadowCullData.sceneCullingData->rendererSources : nullptr;
    if (!anyCallbacks || sources == nullptr)
        return;
    dynamic_array<BaseRenderer*> byType[EngineCallbacks::kRendererTypeListCount];
    for (int k = 0; k < kRendererSourceCount; ++k)
        for (size_t i = 0; i < casters[k].count; ++i)
        {
            BaseRenderer* renderer = sources[k].items[casters[k].indices[i]].renderer;
            const uint32_t type = renderer->GetRendererType();
            if (type < EngineCallbacks::kRendererTypeListCount && callbacks.visibleRenderersOfType[type].Count() > 0)
                byType[type].push_back(renderer);
        }
    for (int type = 0; type < EngineCallbacks::kRendererTypeListCount; ++type)
        if (!byType[type].empty())
            InvokeRendererCallbackList(callbacks.visibleRenderersOfType[type], byType[type].data(), byType[type].size(),
                                       GetCurrentCamera(), light.m_WorldToLocal);
}
