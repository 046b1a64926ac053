#pragma once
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
    // Where this thread looks first for a job to steal: the slot it last stole from.
    uint32_t stealFrom = 0;
};
