#include "Runtime/Core/Threads/ReadWriteLock.h"

namespace readwritelockdetail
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
} // namespace readwritelockdetail

ReadWriteLock::ReadWriteLock()
{
    m_ReadersWait.Create();
    m_WritersWait.Create();
}

void ReadWriteLock::ReadLock()
{
    using namespace readwritelockdetail;
    uint64_t state = m_Word.load(std::memory_order_relaxed);
    uint64_t next;
    do
        next = Writers(state) == 0 ? state + kOneActive : state + kOneWaiting;
    while (!m_Word.compare_exchange_weak(state, next, std::memory_order_acq_rel, std::memory_order_acquire));
    if (Writers(state) != 0)
        m_ReadersWait.WaitForSignal();
}

// Every change acquires as well as releases: a writer woken by the last reader must also see the
// reads of the readers that left before it.
void ReadWriteLock::ReadUnlock()
{
    using namespace readwritelockdetail;
    const uint64_t state = m_Word.fetch_sub(kOneActive, std::memory_order_acq_rel);
    if (Active(state) == 1 && Writers(state) != 0)
        m_WritersWait.Signal();
}

void ReadWriteLock::WriteLock()
{
    using namespace readwritelockdetail;
    const uint64_t state = m_Word.fetch_add(kOneWriter, std::memory_order_acq_rel);
    if (Active(state) != 0 || Writers(state) != 0)
        m_WritersWait.WaitForSignal();
}

void ReadWriteLock::WriteUnlock()
{
    using namespace readwritelockdetail;
    uint64_t state = m_Word.load(std::memory_order_relaxed);
    uint64_t next;
    uint64_t waiting;
    do
    {
        waiting = Waiting(state);
        next = state - kOneWriter;
        // Waiting readers all become active together, ahead of any further writer.
        if (waiting != 0)
            next = (next & ~(kCountMask << kWaitingShift)) + waiting;
    } while (!m_Word.compare_exchange_weak(state, next, std::memory_order_acq_rel, std::memory_order_acquire));

    if (waiting != 0)
    {
        for (uint64_t i = 0; i < waiting; i++)
            m_ReadersWait.Signal();
    }
    else if (Writers(state) > 1)
        m_WritersWait.Signal();
}
