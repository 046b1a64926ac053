#pragma once
#include <cstdint>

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
