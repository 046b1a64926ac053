#include "Runtime/Core/Jobs/LightweightSemaphore.h"

#include <algorithm>
#include <climits>

LightweightSemaphore::LightweightSemaphore(int64_t maximum) : m_Maximum(maximum)
{
    m_Semaphore.Create();
}

void LightweightSemaphore::Wait()
{
    int32_t old = m_Count.load(std::memory_order_relaxed);
    // At the floor there is no room to count one more sleeper, so the caller does not sleep.
    while (old > INT_MIN + 1)
    {
        if (m_Count.compare_exchange_weak(old, old - 1, std::memory_order_acq_rel))
        {
            if (old <= 0)
                m_Semaphore.WaitForSignal();
            break;
        }
    }
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

void LightweightSemaphore::Release(int count)
{
    if (count <= 0)
        return;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    int32_t old = m_Count.load(std::memory_order_relaxed);
    int32_t raised;
    do
    {
        raised = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(old) + count, m_Maximum));
        if (raised <= old)
            return;
    } while (!m_Count.compare_exchange_weak(old, raised, std::memory_order_acq_rel));

    // Each step taken from below zero belongs to one sleeper.
    const int32_t wakeups = std::min(raised, 0) - std::min(old, 0);
    for (int32_t i = 0; i < wakeups; i++)
        m_Semaphore.Signal();
}
