#pragma once

// An intrusive doubly linked list of the sound layer: an element embeds one node per list it can be on,
// and a node unlinks itself when it dies. Linking a node already on a list moves it to the new place.
// Main thread.
template <class T> class SoundListNode
{
public:
    explicit SoundListNode(T* owner) : m_Owner(owner) {}
    ~SoundListNode() { Unlink(); }
    SoundListNode(const SoundListNode&) = delete;
    SoundListNode& operator=(const SoundListNode&) = delete;

    bool IsLinked() const { return m_Next != nullptr; }
    void Unlink()
    {
        if (m_Next == nullptr)
            return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = m_Next = nullptr;
    }
    T* GetOwner() const { return m_Owner; }

private:
    template <class> friend class SoundList;
    SoundListNode* m_Prev = nullptr;
    SoundListNode* m_Next = nullptr;
    T* m_Owner;
};

template <class T> class SoundList
{
public:
    SoundList() { m_Root.m_Prev = m_Root.m_Next = &m_Root; }
    ~SoundList() { Clear(); }
    SoundList(const SoundList&) = delete;
    SoundList& operator=(const SoundList&) = delete;

    bool IsEmpty() const { return m_Root.m_Next == &m_Root; }
    // Links the node as the newest element.
    void PushBack(SoundListNode<T>& node)
    {
        node.Unlink();
        node.m_Prev = m_Root.m_Prev;
        node.m_Next = &m_Root;
        m_Root.m_Prev->m_Next = &node;
        m_Root.m_Prev = &node;
    }
    T* Front() const { return IsEmpty() ? nullptr : m_Root.m_Next->m_Owner; }
    T* Back() const { return IsEmpty() ? nullptr : m_Root.m_Prev->m_Owner; }
    void Clear()
    {
        while (!IsEmpty())
            m_Root.m_Next->Unlink();
    }
    // Calls f on each element, oldest first; f may unlink the element it is given.
    template <class F> void ForEach(F&& f)
    {
        for (SoundListNode<T>* node = m_Root.m_Next; node != &m_Root;)
        {
            SoundListNode<T>* next = node->m_Next;
            f(*node->m_Owner);
            node = next;
        }
    }

private:
    SoundListNode<T> m_Root{nullptr};
};
