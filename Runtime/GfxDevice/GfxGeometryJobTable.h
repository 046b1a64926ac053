#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/IndexAllocator.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/GeometryJobs.h"

class GfxDevice;

// The geometry-job part of a device: the fence ids renderers hold, and per fence what the scheduled job
// writes into (device buffers mapped for it, or a share of one dynamic chunk) until the job is ended.
// The buffers are mapped and released through the device that owns the table.
class GfxGeometryJobTable
{
public:
    uint32_t AllocateFence() { return m_FenceIds.Allocate(); }
    // False when the fence is not live.
    bool FreeFence(uint32_t fence);
    void FreeAllFences() { m_FenceIds.FreeAll(); }

    // Maps each job's buffers and schedules it; a job whose buffer does not map gets a null pointer.
    void Schedule(GfxDevice& device, JobFunction jobFunction, GeometryJob* jobs, int32_t count);
    // Reserves one chunk of the device's dynamic buffer for the whole set, each job starting at a multiple
    // of its own stride, and schedules the set as one parallel job.
    void ScheduleDynamic(GfxDevice& device, JobForEachFunction jobFunction, JobCompletionFunction cleanup,
                         DynamicGeometryJobSet* set, int32_t count, GfxPrimitiveType topology,
                         DynamicVBOChunkHandle* outChunk);

    // Waits for the job of the slot and gives back what it wrote into; the fence stays allocated.
    void EndSlot(GfxDevice& device, uint32_t slot);
    void EndAll(GfxDevice& device);

private:
    void EndEntry(GfxDevice& device, GeometryJobEntry& entry);

    dynamic_array<GeometryJobEntry> m_Entries{kMemGfxDevice};
    DynamicVBOChunkHandle m_CurrentDynamicChunk;
    IndexAllocator m_FenceIds{kMemGfxDevice};
};
