#include "Runtime/AssetBundles/ReadWriteLock.h"

namespace readwritelockdetail
{
constexpr uint64_t kFieldMask = (uint64_t(1) << 21) - 1;
constexpr int kWaitingShift = 21;
constexpr int kWriterShift = 42;
constexpr uint64_t kActiveReader = 1;
constexpr uint64_t kWaitingReader = uint64_t(1) << kWaitingShift;
constexpr uint64_t kWriter = uint64_t(1) << kWriterShift;

uint64_t ActiveReaders(uint64_t word)
{
    return word & kFieldMask;
}
uint64_t WaitingReaders(uint64_t word)
{
    return (word >> kWaitingShift) & kFieldMask;
}
uint64_t Writers(uint64_t word)
{
    return word >> kWriterShift;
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
    uint64_t word = m_Word.load();
    uint64_t next;
    do
        next = Writers(word) == 0 ? word + kActiveReader : word + kWaitingReader;
    while (!m_Word.compare_exchange_weak(word, next));
    if (Writers(word) != 0)
        m_ReadersWait.WaitForSignal();
}

void ReadWriteLock::ReadUnlock()
{
    using namespace readwritelockdetail;
    const uint64_t word = m_Word.fetch_sub(kActiveReader);
    if (ActiveReaders(word) == 1 && Writers(word) != 0)
        m_WritersWait.Signal();
}

void ReadWriteLock::WriteLock()
{
    using namespace readwritelockdetail;
    const uint64_t word = m_Word.fetch_add(kWriter);
    if (ActiveReaders(word) != 0 || Writers(word) != 0)
        m_WritersWait.WaitForSignal();
}

void ReadWriteLock::WriteUnlock()
{
    using namespace readwritelockdetail;
    uint64_t word = m_Word.load();
    uint64_t next;
    uint64_t wakeReaders;
    do
    {
        wakeReaders = WaitingReaders(word);
        next = word - kWriter;
        if (wakeReaders != 0)
            next = (next & ~(kFieldMask << kWaitingShift)) + wakeReaders * kActiveReader;
    } while (!m_Word.compare_exchange_weak(word, next));
    if (wakeReaders != 0)
    {
        for (uint64_t i = 0; i < wakeReaders; i++)
            m_ReadersWait.Signal();
    }
    else if (Writers(next) != 0)
    {
        m_WritersWait.Signal();
    }
}
