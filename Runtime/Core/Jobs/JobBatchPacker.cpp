#include "Runtime/Core/Jobs/JobBatchPacker.h"

#include <algorithm>

JobBatchPacker::JobBatchPacker(int batchCapacity) : m_BatchCapacity(std::max(batchCapacity, 1)) {}

JobBatchPacker::Added JobBatchPacker::AddItems(int itemCount, JobSubRangeArray& subRanges, JobOwnerArray& owners)
{
    const int first = static_cast<int>(subRanges.size());
    int added = 0;
    int offset = 0;
    while (offset < itemCount)
    {
        if (m_Batches.empty() || m_ItemsInBatch == m_BatchCapacity)
        {
            m_Batches.push_back(JobBatch{static_cast<int>(subRanges.size()), 0});
            m_ItemsInBatch = 0;
        }
        const int step = std::min(m_BatchCapacity - m_ItemsInBatch, itemCount - offset);
        subRanges.push_back(JobRange{offset, step, 0});
        owners.push_back(m_SourceCount);
        m_Batches.back().subRangeCount++;
        m_ItemsInBatch += step;
        offset += step;
        added++;
    }
    m_SourceCount++;
    return Added{first, added};
}

int JobBatchPacker::LastBatchEnd(const JobBatch* batches, int count)
{
    for (int i = count - 1; i >= 0; i--)
    {
        if (batches[i].subRangeCount > 0)
            return batches[i].firstSubRange + batches[i].subRangeCount;
    }
    return 0;
}

int JobBatchPacker::TakeLastSubRange(JobBatch* batches, int count, int stop)
{
    for (int i = count - 1; i > stop; i--)
    {
        if (batches[i].subRangeCount > 0)
        {
            batches[i].subRangeCount--;
            return batches[i].firstSubRange + batches[i].subRangeCount;
        }
    }
    return -1;
}
