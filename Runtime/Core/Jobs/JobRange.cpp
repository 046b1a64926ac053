#include "Runtime/Core/Jobs/JobRange.h"

#include <algorithm>

#include "Runtime/Core/Jobs/JobSystem.h"

namespace jobrange
{
// Wide arithmetic: item counts near the 32-bit limit must not overflow the rounding.
int64_t DivideRoundingUp(int64_t value, int64_t divisor)
{
    return divisor == 0 ? 0 : (value + divisor - 1) / divisor;
}
} // namespace jobrange

int ComputeJobCountForWorkers(int workerCount, int itemCount, int minimumItemsPerJob)
{
    if (workerCount <= 0)
        return 1;
    const int64_t wanted = jobrange::DivideRoundingUp(std::max(itemCount, 0), minimumItemsPerJob);
    const int64_t jobs = std::min<int64_t>(2 * static_cast<int64_t>(workerCount) + 2, wanted);
    return static_cast<int>(std::clamp<int64_t>(jobs, 0, kMaxJobRanges));
}

int ComputeJobCount(int itemCount, int minimumItemsPerJob)
{
    return ComputeJobCountForWorkers(GetJobWorkerCount(), itemCount, minimumItemsPerJob);
}

int SplitJobRanges(JobRange (&ranges)[kMaxJobRanges], int itemCount, int jobCount)
{
    const int64_t items = std::max(itemCount, 0);
    const int64_t perJob = jobrange::DivideRoundingUp(items, std::clamp(jobCount, 0, kMaxJobRanges));
    const int64_t rangeCount = jobrange::DivideRoundingUp(items, perJob);
    for (int64_t i = 0; i < rangeCount; i++)
        ranges[i] = JobRange{i * perJob, perJob, rangeCount};
    if (rangeCount > 0)
        ranges[rangeCount - 1].itemCount = items - (rangeCount - 1) * perJob;
    return static_cast<int>(rangeCount);
}

int ConfigureJobRanges(JobRange (&ranges)[kMaxJobRanges], int itemCount, int minimumItemsPerJob)
{
    return SplitJobRanges(ranges, itemCount, ComputeJobCount(itemCount, minimumItemsPerJob));
}
