#include "Runtime/Core/Jobs/JobDeque.h"

bool JobDeque::Push(JobRecord* job)
{
    const int64_t bottom = m_Bottom.load(std::memory_order_relaxed);
    if (bottom - m_Top.load(std::memory_order_acquire) >= kCapacity)
        return false;
    m_Slots[bottom & kMask].store(job, std::memory_order_relaxed);
    // Publishes the slot and the record's fields to the thief that reads this bottom.
    m_Bottom.store(bottom + 1, std::memory_order_release);
    return true;
}

JobRecord* JobDeque::Pop()
{
    const int64_t end = m_Bottom.load(std::memory_order_relaxed);
    int64_t first = m_Top.load(std::memory_order_relaxed);
    // The top only grows: at or past the bottom, the deque is empty.
    if (first >= end)
        return nullptr;
    // What looks like the last job is taken the way a thief takes one, in one exchange on the top,
    // which also settles the race with thieves for it.
    if (first == end - 1)
    {
        JobRecord* job = m_Slots[first & kMask].load(std::memory_order_relaxed);
        return m_Top.compare_exchange_strong(first, first + 1, std::memory_order_seq_cst, std::memory_order_relaxed)
                   ? job
                   : nullptr;
    }
    // The claim on the bottom slot and the read of the top are ordered against a thief's read of the
    // top and then the bottom (all sequentially consistent): of the two, at least one sees the other,
    // so the last job goes to one of them only.
    const int64_t bottom = end - 1;
    m_Bottom.store(bottom, std::memory_order_seq_cst);
    int64_t top = m_Top.load(std::memory_order_seq_cst);
    JobRecord* job = nullptr;
    if (top <= bottom)
    {
        job = m_Slots[bottom & kMask].load(std::memory_order_relaxed);
        if (top != bottom)
            return job;
        if (!m_Top.compare_exchange_strong(top, top + 1, std::memory_order_seq_cst, std::memory_order_relaxed))
            job = nullptr;
    }
    m_Bottom.store(bottom + 1, std::memory_order_release);
    return job;
}

JobRecord* JobDeque::Steal()
{
    int64_t top = m_Top.load(std::memory_order_seq_cst);
    const int64_t bottom = m_Bottom.load(std::memory_order_seq_cst);
    if (top >= bottom)
        return nullptr;
    // A slot the owner rewrote after this read belongs to an index past a top that moved on, so the
    // exchange below fails for it.
    JobRecord* job = m_Slots[top & kMask].load(std::memory_order_relaxed);
    if (!m_Top.compare_exchange_strong(top, top + 1, std::memory_order_seq_cst, std::memory_order_relaxed))
        return nullptr;
    return job;
}
