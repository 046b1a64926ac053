#pragma once

class Renderer;

// A renderer's place in one of the lists of renderers waiting to join or leave the renderer scene.
// Unlinked while both links are null. Main thread only.
struct RendererListNode
{
    RendererListNode* previous = nullptr;
    RendererListNode* next = nullptr;
    Renderer* owner = nullptr;

    bool IsLinked() const { return next != nullptr; }
    void Unlink()
    {
        if (!IsLinked())
            return;
        previous->next = next;
        next->previous = previous;
        previous = nullptr;
        next = nullptr;
    }
};

// A circular intrusive list of renderer nodes around a sentinel; a node is in at most one list.
class RendererUpdateList
{
public:
    RendererUpdateList() { m_Head.previous = m_Head.next = &m_Head; }
    RendererUpdateList(const RendererUpdateList&) = delete;
    RendererUpdateList& operator=(const RendererUpdateList&) = delete;
    // Leaves the nodes unlinked rather than pointing at a sentinel that is gone.
    ~RendererUpdateList()
    {
        while (!IsEmpty())
            m_Head.next->Unlink();
    }

    bool IsEmpty() const { return m_Head.next == &m_Head; }
    RendererListNode* Front() { return IsEmpty() ? nullptr : m_Head.next; }

    void PushFront(RendererListNode& node) { InsertAfter(m_Head, node); }
    void PushBack(RendererListNode& node) { InsertAfter(*m_Head.previous, node); }

    // Moves every node of the other list, in order, to the end of this one.
    void AppendAll(RendererUpdateList& other)
    {
        while (RendererListNode* node = other.Front())
        {
            node->Unlink();
            PushBack(*node);
        }
    }

private:
    static void InsertAfter(RendererListNode& position, RendererListNode& node)
    {
        node.Unlink();
        node.previous = &position;
        node.next = position.next;
        position.next->previous = &node;
        position.next = &node;
    }

    RendererListNode m_Head;
};
