#include "Runtime/Camera/Culling/CameraCullingOutput.h"

#include <cstring>

#include "Runtime/Camera/Culling/SceneCulling.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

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
} // namespace

CameraCullingOutput::~CameraCullingOutput()
{
    WaitForJobs();
    for (VisibleIndexList& list : visibleIndices)
        if (list.indices != nullptr)
            TESSALY_FREE(kMemTempJobAlloc, list.indices);
}

void CameraCullingOutput::WaitForJobs()
{
    WaitForJobGroup(visibilityFence.handle);
}

bool ScheduleVisibilityJobs(CameraCullingOutput& output)
{
    for (int k = 0; k < kRendererSourceCount; ++k)
    {
        VisibleIndexList& list = output.visibleIndices[k];
        const size_t count = output.sources[k].items != nullptr ? output.sources[k].count : 0;
        if (list.indices != nullptr)
            TESSALY_FREE(kMemTempJobAlloc, list.indices);
        list = VisibleIndexList{};
        if (count == 0)
            continue;
        list.indices = static_cast<int32_t*>(TESSALY_MALLOC(kMemTempJobAlloc, count * sizeof(int32_t)));
        if (list.indices == nullptr)
            return false;
        list.capacity = count;
    }
    BeginFenceList(output.visibilityFence, kRendererSourceCount);
    for (int k = 0; k < kRendererSourceCount; ++k)
    {
        SourceVisibilityJobs& jobs = output.visibilityJobs[k];
        jobs = SourceVisibilityJobs{};
        jobs.output = &output;
        jobs.source = k;
        if (output.visibleIndices[k].capacity == 0)
            continue;
        jobs.jobCount =
            ConfigureJobRanges(jobs.ranges, static_cast<int>(output.visibleIndices[k].capacity), kMinimumItemsPerJob);
        AddParallelJobToFenceList(output.visibilityFence, CullSourceRange, &jobs, jobs.jobCount, JobGroupHandle(),
                                  CombineSourceRanges);
    }
    EndFenceList(output.visibilityFence);
    return true;
}
