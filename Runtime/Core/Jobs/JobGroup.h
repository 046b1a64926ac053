#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Jobs/AtomicQueue.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"

// The records the job system moves between its lock-free containers. All are recycled through the
// process-wide free lists and only freed when the last queue shuts down.

// One unit of work. Bit 31 of the index selects the (user data, index) form of the function.
struct alignas(16) JobRecord : AtomicNode
{
    // Bit 31 of the index says which member was written.
    union
    {
        JobFunction function;
        JobForEachFunction forEachFunction;
    };
    void* userData;
    uint32_t index;
    // The (user data, index) form stands for this many iterations from its index on; the thread that
    // runs a range longer than its grain first splits off halves for others to take. A parallel group
    // starts as one range, so its size costs nothing until threads share it out. 1 otherwise.
    uint32_t count;
    JobGroup* group;
    uint32_t grain;
    // Set on a half split off a range: its iterations left the pending count with the range's.
    bool pendingSettled;

    bool IsRange() const { return (index & 0x80000000u) != 0; }
};

// The queue node that carries a group (payload word 0) through the pending and main-thread queues
// and the free list; it also links the groups of a dispatcher batch.
using JobGroupNode = AtomicQueueNode;

enum JobKickType
{
    kJobKickDeferred = 0,
    kJobKickImmediate = 1,
    kJobKickMainThread = 4,
};

struct alignas(16) JobGroup
{
    static constexpr uint32_t kQueueReference = 0x80000000u;
    static constexpr uint32_t kUnitMask = 0x7fffffffu;

    // Before the start: the chain of the group's jobs. While running: the records waiting for it.
    // The tag is the version counter: t created, t + 1 started, t + 2 complete.
    AtomicTaggedPointer jobList;
    // Outstanding units (jobs, plus one for a completion function); kQueueReference while a queue or a
    // batch still holds the group.
    std::atomic<uint32_t> count{0};
    JobRecord* lastJob = nullptr;
    JobCompletionFunction completion = nullptr;
    void* completionData = nullptr;
    JobGroupNode* node = nullptr;
    JobGroup* dependency = nullptr;
    uint32_t dependencyVersion = 0;
    // Read by waiters holding handles of any generation, hence atomic.
    std::atomic<int> kickType{kJobKickDeferred};

    uint32_t JobCount() const { return (count.load() & kUnitMask) - (completion != nullptr ? 1 : 0); }
};

inline JobGroup* GroupOfNode(const JobGroupNode* node)
{
    return static_cast<JobGroup*>(node->GetPayload(0));
}

// A group completes through one exchange of its whole job list; a read of the tag half alone is not
// ordered after that exchange, so whoever saw the tag move on reads the pair once before it relies on
// what the group's jobs wrote.
inline void AcquireCompletion(const AtomicTaggedPointer& jobList)
{
    jobList.Read();
}

// True once the handle's group has moved past the started state (or there is no group).
inline bool IsJobGroupHandleComplete(const JobGroupHandle& handle)
{
    if (handle.group == nullptr)
        return true;
    const uint32_t tag = static_cast<uint32_t>(handle.group->jobList.ReadTag());
    if (tag == handle.version - 2 || tag == handle.version - 1)
        return false;
    AcquireCompletion(handle.group->jobList);
    return true;
}
