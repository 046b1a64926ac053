#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Collision/b2AabbTree.h"

// Node ids of a tree walk: 256 held inline, so only deeper trees reach the heap, and then once per
// doubling. The heap block goes when the walk ends.
class b2TraversalStack
{
public:
    static constexpr int kInlineCapacity = 256;

    b2TraversalStack() = default;
    ~b2TraversalStack();
    b2TraversalStack(const b2TraversalStack&) = delete;
    b2TraversalStack& operator=(const b2TraversalStack&) = delete;

    void Push(int32_t id);
    int32_t Pop() { return m_Entries[--m_Count]; }
    bool IsEmpty() const { return m_Count == 0; }
    int GetCapacity() const { return m_Capacity; }

private:
    int32_t m_Inline[kInlineCapacity];
    int32_t* m_Entries = m_Inline;
    int32_t m_Count = 0;
    int32_t m_Capacity = kInlineCapacity;
};

// Visits the ids of the leaves whose fat boxes overlap the box until the visitor answers false.
template <class Visit> void b2WalkLeavesOverlapping(const b2AabbTree& tree, const b2Aabb& box, Visit visit)
{
    b2TraversalStack stack;
    stack.Push(tree.GetRoot());
    while (!stack.IsEmpty())
    {
        const int id = stack.Pop();
        if (id == -1)
            continue;
        const b2AabbTreeNode& node = tree.GetNode(id);
        if (!b2Overlap(node.box, box))
            continue;
        if (node.IsLeaf())
        {
            if (!visit(id))
                return;
            continue;
        }
        stack.Push(node.child1);
        stack.Push(node.child2);
    }
}
