#pragma once
#include <cstdint>

#include "Runtime/Core/Jobs/AtomicTaggedPointer.h"

// A lock-free stack of intrusive nodes, safe from any number of threads. Every change bumps the tag,
// so a pop that raced a pop-and-push of the same node fails instead of corrupting the chain. A losing
// pop may still read a node's link after another thread took the node: nodes must outlive the stack's
// use (owners recycle them through free lists). The stack never allocates or frees a node.
class AtomicStack
{
public:
    static AtomicStack* Create();
    // Frees the header only.
    static void Destroy(AtomicStack* stack);

    bool IsEmpty() const { return m_Top.ReadPointer() == nullptr; }

    void Push(AtomicNode* node) { PushRange(node, node); }
    // Pushes a chain already linked from first to last.
    void PushRange(AtomicNode* first, AtomicNode* last);
    AtomicNode* Pop();
    // Up to maxCount nodes off the top in one exchange, still linked from the returned first to last;
    // count says how many. Null when empty.
    AtomicNode* PopUpTo(uint32_t maxCount, AtomicNode*& last, uint32_t& count);
    // The whole chain, top first.
    AtomicNode* PopAll();

    uint64_t ReadTag() const { return m_Top.ReadTag(); }

private:
    AtomicTaggedPointer m_Top;
};
