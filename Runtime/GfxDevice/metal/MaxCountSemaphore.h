#pragma once
#include <condition_variable>
#include <mutex>

// A counting semaphore whose count never exceeds its maximum: extra signals are dropped. Signalled from
// any thread (the GPU's completion handlers), waited on by the presenting thread.
class MaxCountSemaphore
{
public:
    explicit MaxCountSemaphore(int maximum) : m_Maximum(maximum) {}

    void Signal()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Count < m_Maximum)
                ++m_Count;
        }
        m_Signalled.notify_one();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Signalled.wait(lock, [this] { return m_Count > 0; });
        --m_Count;
    }
    int Count() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Count;
    }

private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Signalled;
    int m_Count = 0;
    int m_Maximum;
};
