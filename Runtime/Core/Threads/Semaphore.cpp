#include "Runtime/Core/Threads/Semaphore.h"

void Semaphore::Create()
{
    Reset();
}

void Semaphore::Destroy()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (!m_Exists)
        return;
    m_Exists = false;
    WakeWaiters();
    // The released waiters still touch the mutex and condition variables on their way out.
    m_WaitersLeft.wait(lock, [this] { return m_Waiters == 0; });
}

void Semaphore::Reset()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    WakeWaiters();
    m_Exists = true;
}

void Semaphore::WakeWaiters()
{
    m_Count = 0;
    m_Generation++;
    m_Signalled.notify_all();
}

void Semaphore::WaitForSignal()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (!m_Exists)
        return;
    const uint64_t generation = m_Generation;
    m_Waiters++;
    m_Signalled.wait(lock, [this, generation] { return m_Generation != generation || m_Count > 0; });
    if (m_Generation == generation)
        m_Count--;
    m_Waiters--;
    if (m_Waiters == 0)
        m_WaitersLeft.notify_all();
}

void Semaphore::Signal()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Exists)
        return;
    m_Count++;
    m_Signalled.notify_one();
}
