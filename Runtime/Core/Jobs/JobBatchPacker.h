#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/LabelledStlAllocator.h"
#include "Runtime/Core/Jobs/JobRange.h"

// One batch: a run of consecutive sub-ranges.
struct JobBatch
{
    int firstSubRange;
    int subRangeCount;
};

using JobSubRangeArray = std::vector<JobRange, LabelledStlAllocator<JobRange, kMemJobScheduler>>;
using JobOwnerArray = std::vector<int32_t, LabelledStlAllocator<int32_t, kMemJobScheduler>>;
using JobBatchArray = std::vector<JobBatch, LabelledStlAllocator<JobBatch, kMemJobScheduler>>;

// Packs the items of several sources into batches of a fixed number of items; a source that does
// not fit the current batch is cut into sub-ranges across batches. Belongs to one thread.
class JobBatchPacker
{
public:
    struct Added
    {
        int firstSubRange;
        int subRangeCount;
    };

    // A capacity below 1 item counts as 1: an empty batch could never take an item.
    explicit JobBatchPacker(int batchCapacity);

    // Appends the source's sub-ranges (offset within the source, count) and its index to the arrays.
    Added AddItems(int itemCount, JobSubRangeArray& subRanges, JobOwnerArray& owners);

    const JobBatch* Batches() const { return m_Batches.data(); }
    JobBatch* Batches() { return m_Batches.data(); }
    int BatchCount() const { return static_cast<int>(m_Batches.size()); }
    int SourceCount() const { return m_SourceCount; }

    // The end (first + count) of the last batch that has sub-ranges; 0 if none has.
    static int LastBatchEnd(const JobBatch* batches, int count);
    // The last batch above index stop that has sub-ranges gives up its last one; its index, or -1.
    static int TakeLastSubRange(JobBatch* batches, int count, int stop);

private:
    JobBatchArray m_Batches;
    int m_ItemsInBatch = 0;
    int m_SourceCount = 0;
    int m_BatchCapacity;
};
