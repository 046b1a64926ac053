#include "Runtime/Core/Threads/ReadWriteSpinLock.h"

#include "Runtime/Core/Threads/SpinPause.h"

void ReadWriteSpinLock::ReadLock()
{
    uint64_t observed = 0;
    // A failed exchange reports the word it saw; while a writer holds it, wait for it to become free,
    // otherwise join the readers that are there.
    while (true)
    {
        const uint64_t expected = observed == kExclusive ? 0 : observed;
        observed = expected;
        if (m_Word.compare_exchange_weak(observed, expected + 1, std::memory_order_acquire, std::memory_order_relaxed))
            return;
        SpinPause();
    }
}

void ReadWriteSpinLock::WriteLock()
{
    uint64_t expected = 0;
    while (!m_Word.compare_exchange_weak(expected, kExclusive, std::memory_order_acquire, std::memory_order_relaxed))
    {
        expected = 0;
        SpinPause();
    }
}
