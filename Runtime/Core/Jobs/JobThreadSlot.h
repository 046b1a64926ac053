#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Jobs/FreeNodeCache.h"
#include "Runtime/Core/Jobs/JobDeque.h"

// What one thread of a queue keeps to itself: the ready jobs it made (a kicked single job, the
// halves of a range it split), and its stock of free job records and group nodes. A queue has one
// per worker and one for the main thread; other threads use the shared containers.
struct alignas(64) JobThreadSlot
{
    JobDeque ready;
    FreeNodeCache freeJobs;
    FreeNodeCache freeGroupNodes;
    // This thread's share of the queue's pending job count (jobs it kicked less jobs it started),
    // written by this thread alone, so that neither costs a locked exchange on a shared line.
    std::atomic<int32_t> pendingJobs{0};
    // Where this thread looks first for a job to steal: the slot it last stole from.
    uint32_t stealFrom = 0;

    void AddPendingJobs(int32_t count)
    {
        pendingJobs.store(pendingJobs.load(std::memory_order_relaxed) + count, std::memory_order_relaxed);
    }
};
