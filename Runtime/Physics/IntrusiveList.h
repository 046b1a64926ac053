#pragma once

// A link that puts its owner into one IntrusiveList at a time. Unlinking an unlinked link does nothing,
// so owners unlink freely on every way out.
template <class T> struct IntrusiveLink
{
    IntrusiveLink() = default;
    explicit IntrusiveLink(T* linkOwner) : owner(linkOwner) {}
    IntrusiveLink(const IntrusiveLink&) = delete;
    IntrusiveLink& operator=(const IntrusiveLink&) = delete;
    ~IntrusiveLink() { Unlink(); }

    bool IsLinked() const { return next != nullptr; }
    void Unlink()
    {
        if (next == nullptr)
            return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
    }

    IntrusiveLink* prev = nullptr;
    IntrusiveLink* next = nullptr;
    T* owner = nullptr;
};

// A list of links around a sentinel. Iteration takes the next link before visiting, so a visit may
// unlink the link it visits.
template <class T> class IntrusiveList
{
public:
    IntrusiveList() { m_Head.prev = m_Head.next = &m_Head; }
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;
    ~IntrusiveList() { UnlinkAll(); }

    void PushBack(IntrusiveLink<T>& link)
    {
        link.Unlink();
        link.prev = m_Head.prev;
        link.next = &m_Head;
        m_Head.prev->next = &link;
        m_Head.prev = &link;
    }
    void UnlinkAll()
    {
        while (m_Head.next != &m_Head)
            m_Head.next->Unlink();
    }
    bool IsEmpty() const { return m_Head.next == &m_Head; }
    template <class Visit> void ForEach(Visit&& visit)
    {
        for (IntrusiveLink<T>* link = m_Head.next; link != &m_Head;)
        {
            IntrusiveLink<T>* next = link->next;
            visit(*link->owner);
            link = next;
        }
    }

private:
    IntrusiveLink<T> m_Head;
};
