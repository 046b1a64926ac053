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

// Visits the ids of the leaves below the nodes whose boxes the test accepts, until the visitor answers
// false; the test is asked again at every node, so a visitor may narrow what it accepts.
template <class Accepts, class Visit> void b2WalkLeaves(const b2AabbTree& tree, Accepts accepts, Visit visit)
{
    b2TraversalStack stack;
    stack.Push(tree.GetRoot());
    while (!stack.IsEmpty())
    {
        const int id = stack.Pop();
        if (id == -1)
            continue;
        const b2AabbTreeNode& node = tree.GetNode(id);
        if (!accepts(node.box))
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

// The leaves whose fat boxes overlap the box.
template <class Visit> void b2WalkLeavesOverlapping(const b2AabbTree& tree, const b2Aabb& box, Visit visit)
{
    b2WalkLeaves(
        tree, [&box](const b2Aabb& nodeBox) { return b2Overlap(nodeBox, box); }, visit);
}
