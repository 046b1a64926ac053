#pragma once

// A link that an object embeds to sit in at most one IntrusiveList2D; unlinking is constant time and
// a link unlinks itself when it goes. Not copyable: the list points at it. Main thread.
template <class T> class IntrusiveLink2D
{
public:
    explicit IntrusiveLink2D(T* owner) : m_Owner(owner) {}
    ~IntrusiveLink2D() { Unlink(); }
    IntrusiveLink2D(const IntrusiveLink2D&) = delete;
    IntrusiveLink2D& operator=(const IntrusiveLink2D&) = delete;

    bool IsLinked() const { return m_Previous != nullptr; }
    void Unlink()
    {
        if (m_Previous == nullptr)
            return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = m_Next = nullptr;
    }
    T* GetOwner() const { return m_Owner; }
    IntrusiveLink2D* GetNext() const { return m_Next; }

private:
    template <class> friend class IntrusiveList2D;
    IntrusiveLink2D() = default;

    T* m_Owner = nullptr;
    IntrusiveLink2D* m_Previous = nullptr;
    IntrusiveLink2D* m_Next = nullptr;
};

// A ring of links around a sentinel; new links go to the head.
template <class T> class IntrusiveList2D
{
public:
    IntrusiveList2D() { m_Root.m_Previous = m_Root.m_Next = &m_Root; }
    ~IntrusiveList2D() { Clear(); }
    IntrusiveList2D(const IntrusiveList2D&) = delete;
    IntrusiveList2D& operator=(const IntrusiveList2D&) = delete;

    bool IsEmpty() const { return m_Root.m_Next == &m_Root; }
    void PushFront(IntrusiveLink2D<T>& link)
    {
        link.Unlink();
        link.m_Next = m_Root.m_Next;
        link.m_Previous = &m_Root;
        m_Root.m_Next->m_Previous = &link;
        m_Root.m_Next = &link;
    }
    void Clear()
    {
        while (!IsEmpty())
            m_Root.m_Next->Unlink();
    }
    IntrusiveLink2D<T>* First() const { return m_Root.m_Next != &m_Root ? m_Root.m_Next : nullptr; }
    IntrusiveLink2D<T>* Next(const IntrusiveLink2D<T>& link) const
    {
        return link.m_Next != &m_Root ? link.m_Next : nullptr;
    }

private:
    IntrusiveLink2D<T> m_Root;
};
