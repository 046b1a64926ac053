#include "Runtime/Graphics/Renderer/RenderNodeExtraction.h"

#include <algorithm>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/SharedObjectFreeList.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Renderer/BaseRenderer.h"
#include "Runtime/Graphics/Renderer/ProjectorNodeSource.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"

namespace
{
constexpr int kMinimumRenderersPerJob = 128;

uint32_t RendererTypeOf(const RendererSceneItem& item)
{
    return item.renderer->GetRendererType();
}

bool IsSkipped(const RendererSceneItem& item, uint32_t flags)
{
    if ((item.flags & RendererSceneItem::kRemovalPending) != 0 || item.renderer == nullptr)
        return true;
    return (flags & kBuildShadowCasters) != 0 &&
           (item.renderer->m_RendererData.rendererFlags & RendererData::kCastShadowsMask) == 0;
}

// Points the state at list k, from the given position to the end position.
void EnterList(RenderNodeJobState& state, uint32_t k, size_t position, size_t end)
{
    const RenderNodeExtraction& extraction = *state.extraction;
    state.listIndex = k;
    state.list = extraction.lists[k];
    state.visibleIndices = extraction.indexLists[k].indices;
    state.visibleCount = extraction.indexLists[k].count;
    state.position = position;
    state.endPosition = end;
}

void ExtractRenderNodesJob(void* userData, unsigned jobIndex)
{
    auto& extraction = *static_cast<RenderNodeExtraction*>(userData);
    RenderNodeJobState& state = extraction.jobs[jobIndex];
    const size_t rangeStart = static_cast<size_t>(extraction.ranges[jobIndex].startIndex);
    const size_t rangeEnd = rangeStart + static_cast<size_t>(extraction.ranges[jobIndex].itemCount);
    size_t offset = 0;
    for (uint32_t k = 0; k < kRendererSourceCount && offset < rangeEnd; ++k)
    {
        const size_t count = extraction.indexLists[k].count;
        if (count != 0 && rangeStart < offset + count)
        {
            EnterList(state, k, std::max(rangeStart, offset) - offset, std::min(count, rangeEnd - offset));
            while (state.position < state.endPosition)
            {
                const RendererSceneItem& item = state.CurrentItem();
                if (item.renderer == nullptr)
                {
                    ++state.position;
                    continue;
                }
                const RendererTypeCallbacks& callbacks = GetRendererTypeCallbacks(RendererTypeOf(item));
                if (callbacks.extractMainThread != nullptr)
                    callbacks.extractJob(state);
                else
                    DeferRunFromJob(state);
            }
        }
        offset += count;
    }
}

// Closes the holes the jobs left by moving nodes from the end, so the nodes are dense from 0.
void CompactRenderNodesJob(void* userData)
{
    auto& extraction = *static_cast<RenderNodeExtraction*>(userData);
    const int jobCount = extraction.jobCount;
    int64_t produced[kMaxJobRanges];
    for (int i = 0; i < jobCount; ++i)
        produced[i] = extraction.jobs[i].writeIndex - extraction.ranges[i].startIndex;
    RenderNode* nodes = extraction.queue->GetNodes();
    int source = jobCount - 1;
    for (int i = 0; i < jobCount - 1; ++i)
    {
        const int64_t holeEnd = extraction.ranges[i + 1].startIndex;
        while (extraction.ranges[i].startIndex + produced[i] < holeEnd)
        {
            while (source > i && produced[source] == 0)
                --source;
            if (source <= i)
                break;
            --produced[source];
            nodes[extraction.ranges[i].startIndex + produced[i]] =
                nodes[extraction.ranges[source].startIndex + produced[source]];
            ++produced[i];
        }
    }
    int32_t extracted = 0;
    for (int i = jobCount - 1; i >= 0; --i)
        if (produced[i] > 0)
        {
            extracted = static_cast<int32_t>(extraction.ranges[i].startIndex + produced[i]);
            break;
        }
    extraction.queue->extractedCount = extracted;
}

SharedObjectFreeList<RenderNodeExtraction>& FreeExtractions()
{
    static SharedObjectFreeList<RenderNodeExtraction> list(kMemRenderer);
    return list;
}

void DestroyExtraction(RenderNodeExtraction* extraction)
{
    for (uint32_t type = 0; type < RendererTypeCallbacks::kTypeCount; ++type)
    {
        const RendererTypeCallbacks& callbacks = GetRendererTypeCallbacks(type);
        if (callbacks.destroyScratch != nullptr && extraction->scratch[type] != nullptr)
            callbacks.destroyScratch(extraction->scratch[type]);
        extraction->scratch[type] = nullptr;
    }
    for (RenderNodeJobState& state : extraction->jobs)
    {
        state.nodes = nullptr;
        state.writeIndex = 0;
        state.listIndex = 0;
        state.position = 0;
        state.allocator.reset();
        state.visibleIndices = nullptr;
        state.endPosition = 0;
        state.visibleCount = 0;
        state.list = RendererSource();
        state.deferred.clear();
        state.extraction = nullptr;
    }
    extraction->queue = nullptr;
    extraction->extractedCountAtStart = 0;
    extraction->jobCount = 0;
    extraction->fence = JobGroupHandle();
    extraction->flags = 0;
    FreeExtractions().Give(extraction);
}
} // namespace

RenderNodeExtraction* BeginRenderNodeExtraction(RenderNodeQueue& queue,
                                                const RendererSource (&lists)[kRendererSourceCount],
                                                const VisibleIndexList (&indexLists)[kRendererSourceCount],
                                                uint32_t flags)
{
    size_t total = 0;
    for (const VisibleIndexList& list : indexLists)
        total += list.count;
    if (total == 0)
        return nullptr;
    const ProjectorNodeSource* projectors = GetProjectorNodeSource();
    const size_t extra =
        (flags & kBuildAppendProjectorNodes) != 0 && projectors != nullptr ? size_t(projectors->count()) : 0;
    if (total + extra > static_cast<size_t>(INT32_MAX) || !queue.nodes.resize(total + extra, true))
    {
        ErrorString("Too many visible renderers for one render node queue.");
        return nullptr;
    }
    RenderNodeExtraction* extraction = FreeExtractions().Take();
    if (extraction == nullptr)
    {
        void* memory = FreeExtractions().Allocate();
        if (memory == nullptr)
            return nullptr;
        extraction = new (memory) RenderNodeExtraction();
    }
    for (uint32_t type = 0; type < RendererTypeCallbacks::kTypeCount; ++type)
    {
        const RendererTypeCallbacks& callbacks = GetRendererTypeCallbacks(type);
        extraction->scratch[type] = callbacks.createScratch != nullptr ? callbacks.createScratch() : nullptr;
    }
    extraction->queue = &queue;
    for (uint32_t k = 0; k < kRendererSourceCount; ++k)
    {
        extraction->lists[k] = lists[k];
        extraction->indexLists[k] = indexLists[k];
    }
    extraction->flags = flags;
    extraction->jobCount = ConfigureJobRanges(extraction->ranges, static_cast<int>(total), kMinimumRenderersPerJob);
    for (int i = 0; i < extraction->jobCount; ++i)
    {
        RenderNodeJobState& state = extraction->jobs[i];
        state.nodes = queue.GetNodes();
        state.writeIndex = static_cast<uint32_t>(extraction->ranges[i].startIndex);
        state.allocator.emplace(queue.pages);
        state.extraction = extraction;
    }
    extraction->extractedCountAtStart = queue.extractedCount;
    ScheduleParallelJob(extraction->fence, ExtractRenderNodesJob, extraction, extraction->jobCount,
                        CompactRenderNodesJob, kJobFlagNoDependency);
    return extraction;
}

bool FinishRenderNodeExtraction(RenderNodeExtraction* extraction)
{
    if (extraction == nullptr)
        return false;
    WaitForJobGroup(extraction->fence);
    RenderNodeQueue& queue = *extraction->queue;
    uint32_t next = static_cast<uint32_t>(queue.extractedCount);
    for (int i = 0; i < extraction->jobCount; ++i)
    {
        RenderNodeJobState& state = extraction->jobs[i];
        for (const DeferredRenderNode& deferred : state.deferred)
        {
            EnterList(state, deferred.listIndex, deferred.position, deferred.position + 1);
            state.writeIndex = next;
            const RendererSceneItem& item = state.CurrentItem();
            const RendererTypeCallbacks& callbacks = GetRendererTypeCallbacks(RendererTypeOf(item));
            if (callbacks.extractMainThread != nullptr)
                callbacks.extractMainThread(state);
            else
                ExtractRunOnMainThread(state);
            next = state.writeIndex;
        }
    }
    queue.extractedCount = static_cast<int32_t>(next);
    const ProjectorNodeSource* projectors = GetProjectorNodeSource();
    // The slots reserved at the start bound what the projectors may add, however the map changed since.
    if ((extraction->flags & kBuildAppendProjectorNodes) != 0 && projectors != nullptr && next < queue.GetNodeCount())
        next = projectors->append(next, queue, *extraction->jobs[0].allocator);
    queue.projectorNodeCount = static_cast<int32_t>(next) - queue.extractedCount;
    queue.nodes.resize(next, true);
    const bool changed = static_cast<int32_t>(queue.GetNodeCount()) != extraction->extractedCountAtStart;
    DestroyExtraction(extraction);
    return changed;
}

bool BuildRenderNodeQueue(RenderNodeQueue& queue, const RendererSource (&lists)[kRendererSourceCount],
                          const VisibleIndexList (&indexLists)[kRendererSourceCount], uint32_t flags)
{
    return FinishRenderNodeExtraction(BeginRenderNodeExtraction(queue, lists, indexLists, flags));
}

void ExtractRunOnMainThread(RenderNodeJobState& state)
{
    const uint32_t type = RendererTypeOf(state.CurrentItem());
    while (state.position < state.endPosition)
    {
        const RendererSceneItem& item = state.CurrentItem();
        if (item.renderer == nullptr || RendererTypeOf(item) != type)
            break;
        if (!IsSkipped(item, state.extraction->flags))
        {
            // No LOD group manager exists yet, so no renderer is cross-fading.
            const RenderNodeFillEntry entry{0.0f, state.writeIndex, &*state.allocator};
            const int32_t index = item.renderer->FillRenderNode(state.nodes, entry);
            if (index >= 0)
                state.writeIndex = static_cast<uint32_t>(index) + 1;
        }
        ++state.position;
    }
}

void DeferRunFromJob(RenderNodeJobState& state)
{
    const uint32_t type = RendererTypeOf(state.CurrentItem());
    while (state.position < state.endPosition)
    {
        const RendererSceneItem& item = state.CurrentItem();
        if (item.renderer == nullptr || RendererTypeOf(item) != type)
            break;
        if ((item.flags & RendererSceneItem::kRemovalPending) == 0)
            state.deferred.push_back(DeferredRenderNode{state.listIndex, static_cast<uint32_t>(state.position)});
        ++state.position;
    }
}
