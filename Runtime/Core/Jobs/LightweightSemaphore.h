#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Threads/Semaphore.h"

// A counting semaphore that stays in user space unless a thread must sleep: a positive count holds
// stored wake-ups (never more than the maximum), a negative one counts the sleeping waiters.
class LightweightSemaphore
{
public:
    explicit LightweightSemaphore(int64_t maximum);
    LightweightSemaphore(const LightweightSemaphore&) = delete;
    LightweightSemaphore& operator=(const LightweightSemaphore&) = delete;

    void Wait();
    // Wakes at most count sleeping waiters; the rest is stored up to the maximum.
    void Release(int count);

private:
    std::atomic<int32_t> m_Count{0};
    int64_t m_Maximum;
    Semaphore m_Semaphore;
};
