#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"

namespace pravix
{
// System.Collections.Stack: object references, last in first out, in an array that starts with room for
// 16 and doubles when full.
class Stack : public Object
{
    PRAVIX_OBJECT(Stack, Object)
public:
    static constexpr int32_t kDefaultCapacity = 16;

    Stack();

    int32_t GetCount() { return m_Size; }
    // The entries it holds before it grows.
    int32_t Capacity() const { return m_Array->Length(); }
    void Push(Object* value);
    // InvalidOperationException when empty.
    Object* Pop();
    Object* Peek();
    void Clear();

private:
    Ref<Array<Ref<Object>>> m_Array;
    int32_t m_Size = 0;
};
} // namespace pravix
