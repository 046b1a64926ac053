#include "Platform/Pravix/Stack.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"

PRAVIX_DEFINE_CLASS(pravix::Stack, pravix::Object, "mscorlib.dll", "System.Collections", "Stack")
{
    c.Method("get_Count", &pravix::Stack::GetCount, pravix::kMethodVirtual);
    c.Method("Push", &pravix::Stack::Push, pravix::kMethodVirtual);
    c.Method("Pop", &pravix::Stack::Pop, pravix::kMethodVirtual);
    c.Method("Peek", &pravix::Stack::Peek, pravix::kMethodVirtual);
    c.Method("Clear", &pravix::Stack::Clear, pravix::kMethodVirtual);
}

namespace pravix
{
namespace
{
[[noreturn]] void ThrowEmpty()
{
    Throw(NewObject<InvalidOperationException>(Str("Stack empty.")));
}
} // namespace

Stack::Stack() : m_Array(Array<Ref<Object>>::New(kDefaultCapacity)) {}

void Stack::Push(Object* value)
{
    if (m_Size == m_Array->Length())
    {
        Ref<Array<Ref<Object>>> grown = Array<Ref<Object>>::New(2 * m_Array->Length());
        for (int32_t i = 0; i < m_Size; i++)
            grown->Data()[i] = m_Array->Data()[i];
        m_Array = grown;
    }
    m_Array->Data()[m_Size++] = Ref<Object>(value);
}

Object* Stack::Pop()
{
    if (m_Size == 0)
        ThrowEmpty();
    Ref<Object>& slot = m_Array->Data()[--m_Size];
    Object* value = slot.Get();
    // The popped entry no longer keeps its object alive.
    slot = nullptr;
    return value;
}

Object* Stack::Peek()
{
    if (m_Size == 0)
        ThrowEmpty();
    return m_Array->Data()[m_Size - 1].Get();
}

void Stack::Clear()
{
    for (int32_t i = 0; i < m_Size; i++)
        m_Array->Data()[i] = nullptr;
    m_Size = 0;
}
} // namespace pravix
