#pragma once

class Behaviour;

// A link of an intrusive doubly linked list; a list head is a circular sentinel of the same shape.
struct ListLink
{
    ListLink* previous = nullptr;
    ListLink* next = nullptr;

    void InitAsSentinel()
    {
        previous = this;
        next = this;
    }
    bool IsEmptyList() const { return next == this; }
    // A node is linked exactly when its previous pointer is set.
    bool IsLinked() const { return previous != nullptr; }

    void Unlink()
    {
        if (previous == nullptr)
            return;
        previous->next = next;
        next->previous = previous;
        previous = nullptr;
        next = nullptr;
    }

    void InsertBefore(ListLink& position)
    {
        previous = position.previous;
        next = &position;
        position.previous->next = this;
        position.previous = this;
    }
};

// One per pass that a behaviour takes part in. Belongs to at most one list at a time.
struct BehaviourListNode : ListLink
{
    explicit BehaviourListNode(Behaviour* behaviourOwner) : owner(behaviourOwner) {}
    Behaviour* owner;
};

// Moves every node of one circular list, in order, to the tail of another.
inline void SpliceListToTail(ListLink& from, ListLink& to)
{
    if (from.IsEmptyList())
        return;
    ListLink* first = from.next;
    ListLink* last = from.previous;
    first->previous = to.previous;
    to.previous->next = first;
    last->next = &to;
    to.previous = last;
    from.InitAsSentinel();
}

// Exchanges the nodes of two circular lists.
inline void SwapListContents(ListLink& a, ListLink& b)
{
    ListLink* const aFirst = a.next;
    ListLink* const aLast = a.previous;
    ListLink* const bFirst = b.next;
    ListLink* const bLast = b.previous;
    const bool aEmpty = a.IsEmptyList();
    const bool bEmpty = b.IsEmptyList();
    if (bEmpty)
        a.InitAsSentinel();
    else
    {
        a.next = bFirst;
        a.previous = bLast;
        bFirst->previous = &a;
        bLast->next = &a;
    }
    if (aEmpty)
        b.InitAsSentinel();
    else
    {
        b.next = aFirst;
        b.previous = aLast;
        aFirst->previous = &b;
        aLast->next = &b;
    }
}
