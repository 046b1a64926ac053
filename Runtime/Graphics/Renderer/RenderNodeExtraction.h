#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Jobs/JobRange.h"
#include "Runtime/GfxDevice/RenderNode.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Graphics/Renderer/RendererSources.h"
#include "Runtime/Graphics/Renderer/RendererTypeCallbacks.h"

class RenderNodeQueue;
struct RenderNodeExtraction;

enum RenderNodeBuildFlags : uint32_t
{
    kBuildAppendProjectorNodes = 1 << 0,
    // Type extractors may skip probe work without it.
    kBuildNeedsProbeData = 1 << 1,
    // Renderers that cast no shadows are skipped.
    kBuildShadowCasters = 1 << 2,
    kBuildCameraPass = kBuildAppendProjectorNodes | kBuildNeedsProbeData,
};

// A renderer a job left for the main thread.
struct DeferredRenderNode
{
    uint32_t listIndex;
    uint32_t position;
};

// What a type extractor works on: the run of renderers from the current position to the end position of
// the current list, writing nodes from the write index on.
struct RenderNodeJobState
{
    RenderNode* nodes = nullptr;
    uint32_t writeIndex = 0;
    uint32_t listIndex = 0;
    size_t position = 0;
    std::optional<PageBumpAllocator> allocator;
    const int32_t* visibleIndices = nullptr;
    size_t endPosition = 0;
    size_t visibleCount = 0;
    RendererSource list;
    dynamic_array<DeferredRenderNode> deferred{kMemRenderer};
    RenderNodeExtraction* extraction = nullptr;

    const RendererSceneItem& CurrentItem() const { return list.items[visibleIndices[position]]; }
};

// One build of a queue, from its start to its finish on the main thread. Finished builds wait in a free
// list for the next ones, their arrays emptied.
struct alignas(16) RenderNodeExtraction
{
    RenderNodeQueue* queue = nullptr;
    int32_t extractedCountAtStart = 0;
    RendererSource lists[kRendererSourceCount];
    VisibleIndexList indexLists[kRendererSourceCount];
    int jobCount = 0;
    RenderNodeJobState jobs[kMaxJobRanges];
    JobGroupHandle fence;
    JobRange ranges[kMaxJobRanges] = {};
    uint32_t flags = 0;
    void* scratch[RendererTypeCallbacks::kTypeCount] = {};
};

// Null, with nothing scheduled and the queue unchanged, when no renderer is visible.
RenderNodeExtraction* BeginRenderNodeExtraction(RenderNodeQueue& queue,
                                                const RendererSource (&lists)[kRendererSourceCount],
                                                const VisibleIndexList (&indexLists)[kRendererSourceCount],
                                                uint32_t flags);
// Waits for the jobs, fills the deferred renderers and gives the extraction back; true when the queue's size
// differs from its extracted count at the start.
bool FinishRenderNodeExtraction(RenderNodeExtraction* extraction);
bool BuildRenderNodeQueue(RenderNodeQueue& queue, const RendererSource (&lists)[kRendererSourceCount],
                          const VisibleIndexList (&indexLists)[kRendererSourceCount], uint32_t flags);

// The extractors of types that register none: every renderer goes to the main thread, which fills it
// through BaseRenderer::FillRenderNode.
void ExtractRunOnMainThread(RenderNodeJobState& state);
void DeferRunFromJob(RenderNodeJobState& state);
