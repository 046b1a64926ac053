#pragma once
#include <optional>

// Buffers that one kind of per-frame work keeps on each thread from frame to frame, so that a steady
// frame refills what the last one grew instead of allocating again. A lease lends the thread's T while
// no other lease of that T on the thread holds it; a nested lease gets a T of its own for its lifetime.
// A holder empties what it takes before filling it, and the capacity stays. The thread's T is made on its first lease
// and lives until the thread ends: its arrays take a label whose memory outlives frames, never a temp one.
template <class T> class ThreadScratchLease
{
public:
    ThreadScratchLease()
    {
        // Work done while the thread's objects are destroyed (a log line from a destructor) finds the
        // thread's T gone, and takes one of its own.
        if (s_SlotGone)
        {
            m_Value = &m_Own.emplace();
            return;
        }
        Slot& slot = ThreadSlot();
        if (!slot.lent)
        {
            slot.lent = true;
            m_Slot = &slot;
            m_Value = &slot.value;
        }
        else
            m_Value = &m_Own.emplace();
    }
    ~ThreadScratchLease()
    {
        if (m_Slot != nullptr)
            m_Slot->lent = false;
    }
    ThreadScratchLease(const ThreadScratchLease&) = delete;
    ThreadScratchLease& operator=(const ThreadScratchLease&) = delete;

    T& operator*() const { return *m_Value; }
    T* operator->() const { return m_Value; }

private:
    struct Slot
    {
        T value;
        bool lent = false;
        ~Slot() { s_SlotGone = true; }
    };
    static constinit inline thread_local bool s_SlotGone = false;
    static Slot& ThreadSlot()
    {
        static thread_local Slot slot;
        return slot;
    }

    Slot* m_Slot = nullptr;
    std::optional<T> m_Own;
    T* m_Value = nullptr;
};
