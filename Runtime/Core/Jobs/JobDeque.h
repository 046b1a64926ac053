#pragma once
#include <atomic>
#include <cstdint>

struct JobRecord;

// A fixed-size work-stealing deque of ready jobs. Its owner thread pushes and pops at the bottom
// without a locked instruction unless it races a thief for the last job; any other thread steals
// from the top, where the oldest (and, for split ranges, the largest) jobs sit. Records are handed
// over by pointer: the deque never touches their links.
class JobDeque
{
public:
    static constexpr int64_t kCapacity = 256;

    // Owner only. False when full: the caller places the job elsewhere.
    bool Push(JobRecord* job);
    // Owner only. Null when empty or when a thief took the last job first.
    JobRecord* Pop();
    // Any thread. Null when empty or when another thread took the top job first.
    JobRecord* Steal();
    bool IsEmpty() const { return m_Bottom.load(std::memory_order_relaxed) <= m_Top.load(std::memory_order_relaxed); }

private:
    static constexpr int64_t kMask = kCapacity - 1;
    static_assert((kCapacity & kMask) == 0, "the capacity is a power of two");

    // On one line: idle threads keep looking at both ends of every deque, and each look then costs
    // the owner one line to take back, not two.
    alignas(64) std::atomic<int64_t> m_Top{0};
    std::atomic<int64_t> m_Bottom{0};
    std::atomic<JobRecord*> m_Slots[kCapacity] = {};
};
