#include "Runtime/Files/MountLock.h"

namespace
{
constexpr int kWaitingShift = 21;
constexpr int kWriterShift = 42;
constexpr uint64_t kCountMask = (uint64_t(1) << 21) - 1;
constexpr uint64_t kOneActive = 1;
constexpr uint64_t kOneWaiting = uint64_t(1) << kWaitingShift;
constexpr uint64_t kOneWriter = uint64_t(1) << kWriterShift;

uint64_t Active(uint64_t state)
{
    return state & kCountMask;
}

uint64_t Waiting(uint64_t state)
{
    return (state >> kWaitingShift) & kCountMask;
}

uint64_t Writers(uint64_t state)
{
    return state >> kWriterShift;
}
} // namespace

MountLock::MountLock() : m_State(0)
{
    m_ReaderSemaphore.Create();
    m_WriterSemaphore.Create();
}

void MountLock::ReadLock()
{
    uint64_t state = m_State.load(std::memory_order_relaxed);
    uint64_t next;
    do
        next = Writers(state) == 0 ? state + kOneActive : state + kOneWaiting;
    while (!m_State.compare_exchange_weak(state, next, std::memory_order_acq_rel, std::memory_order_acquire));
    if (Writers(state) != 0)
        m_ReaderSemaphore.WaitForSignal();
}

// Every change acquires as well as releases: a writer woken by the last reader must also see the
// reads of the readers that left before it.
void MountLock::ReadUnlock()
{
    const uint64_t state = m_State.fetch_sub(kOneActive, std::memory_order_acq_rel);
    if (Active(state) == 1 && Writers(state) != 0)
        m_WriterSemaphore.Signal();
}

void MountLock::WriteLock()
{
    const uint64_t state = m_State.fetch_add(kOneWriter, std::memory_order_acq_rel);
    if (Active(state) != 0 || Writers(state) != 0)
        m_WriterSemaphore.WaitForSignal();
}

void MountLock::WriteUnlock()
{
    uint64_t state = m_State.load(std::memory_order_relaxed);
    uint64_t next;
    uint64_t waiting;
    do
    {
        waiting = Waiting(state);
        next = state - kOneWriter;
        // Waiting readers all become active together, ahead of any further writer.
        if (waiting != 0)
            next = (next & ~(kCountMask << kWaitingShift)) + waiting;
    } while (!m_State.compare_exchange_weak(state, next, std::memory_order_acq_rel, std::memory_order_acquire));

    if (waiting != 0)
    {
        for (uint64_t i = 0; i < waiting; i++)
            m_ReaderSemaphore.Signal();
    }
    else if (Writers(state) > 1)
        m_WriterSemaphore.Signal();
}
