#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Camera/RenderLoops/ForwardLightsBlock.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Jobs/JobRange.h"

struct RenderNode;
struct VisibleLightList;

// Every node's lights, node after node, each node's run sorted by importance, highest first. Node i's
// run starts at the low 31 bits of offsets[i] and ends at those of offsets[i + 1]; bit 31 of offsets[i]
// says the run holds an off-screen light; the last offset is the total.
struct ForwardLightLists
{
    static constexpr uint32_t kOffscreenBit = 0x80000000u;
    static constexpr uint32_t kOffsetMask = 0x7FFFFFFFu;

    dynamic_array<LightImportance> lightIndices{kMemTempJobAlloc};
    dynamic_array<int32_t> lightIndexOffsets{kMemTempJobAlloc};
};

// The node ranges of one camera's list job; each range fills its own entries, Combine joins them in
// range order. Visible lights, nodes and light data are only read.
struct ForwardLightListsJob
{
    // Node-light pairs a job tests, about.
    static constexpr int kPairsPerJob = 500;
    static constexpr int kReservedLightsPerNode = 5;

    // Splits the nodes for that many workers; returns the number of ranges.
    int ConfigureRanges(int workerCount);
    void ListRange(int rangeIndex);
    void Combine();

    const RenderNode* nodes = nullptr;
    size_t nodeCount = 0;
    const VisibleLightList* lights = nullptr;
    // One byte per node, non-zero when it is drawn forward; null when every node is.
    const uint8_t* needsLights = nullptr;
    int32_t renderingPath = 1;
    // What the nodes' light-probe test asks of the scene's lighting data.
    bool probeInterpolationAvailable = false;
    bool explicitProbesAvailable = false;
    ForwardLightLists* output = nullptr;

    int rangeCount = 0;
    JobRange ranges[kMaxJobRanges] = {};
    dynamic_array<LightImportance> entries[kMaxJobRanges];
    dynamic_array<int32_t> offsets{kMemTempJobAlloc};
};

// Schedules the job into the handle, or nothing when there are no nodes or no lights.
void ScheduleForwardLightLists(ForwardLightListsJob& job, JobGroupHandle& handle, int workerCount);
