#pragma once
#include <cstdint>

// One slice of a split item range.
struct JobRange
{
    int64_t startIndex;
    int64_t itemCount;
    int64_t rangeCount;
};

constexpr int kMaxJobRanges = 16;

// How many jobs to split the items into on the process's queue: 1 without workers, else
// min(2 x workers + 2, ceil(items / minimum)), never above kMaxJobRanges.
int ComputeJobCount(int itemCount, int minimumItemsPerJob);
int ComputeJobCountForWorkers(int workerCount, int itemCount, int minimumItemsPerJob);
// Splits the items into at most jobCount (and at most kMaxJobRanges) equal ranges, the last taking the
// remainder; returns the number of ranges, which may be below jobCount.
int SplitJobRanges(JobRange (&ranges)[kMaxJobRanges], int itemCount, int jobCount);
int ConfigureJobRanges(JobRange (&ranges)[kMaxJobRanges], int itemCount, int minimumItemsPerJob);
