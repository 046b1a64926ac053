#pragma once
#include <cstddef>
#include <cstdint>

class Object;

// A message a collider defers to the next simulation step, linked into the physics manager's list. A
// record sits in at most one list at a time; unlinking it withdraws the message.
struct PendingWarning
{
    PendingWarning() = default;
    PendingWarning(const PendingWarning&) = delete;
    PendingWarning& operator=(const PendingWarning&) = delete;
    ~PendingWarning() { Unlink(); }

    bool IsLinked() const { return next != nullptr; }
    void Unlink()
    {
        if (next == nullptr)
            return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
    }

    PendingWarning* prev = nullptr;
    PendingWarning* next = nullptr;
    const char* message = nullptr;
    Object* object = nullptr;
    // 1: a warning; 0: an error.
    uint8_t isWarning = 0;
};

// The records' owners outlive their links: the list only unlinks them.
class PendingWarningList
{
public:
    PendingWarningList() { m_Head.prev = m_Head.next = &m_Head; }
    PendingWarningList(const PendingWarningList&) = delete;
    PendingWarningList& operator=(const PendingWarningList&) = delete;
    ~PendingWarningList() { UnlinkAll(); }

    void Link(PendingWarning& record)
    {
        record.Unlink();
        record.prev = m_Head.prev;
        record.next = &m_Head;
        m_Head.prev->next = &record;
        m_Head.prev = &record;
    }
    void UnlinkAll()
    {
        while (m_Head.next != &m_Head)
            m_Head.next->Unlink();
    }
    const PendingWarning* First() const { return m_Head.next != &m_Head ? m_Head.next : nullptr; }
    const PendingWarning* Next(const PendingWarning& record) const
    {
        return record.next != &m_Head ? record.next : nullptr;
    }
    size_t Count() const
    {
        size_t count = 0;
        for (const PendingWarning* record = First(); record != nullptr; record = Next(*record))
            count++;
        return count;
    }

private:
    // The sentinel's links are never null, so it never reads as unlinked.
    PendingWarning m_Head;
};
