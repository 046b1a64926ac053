#pragma once
#include <cstdint>
#include <cstring>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"

namespace pravix
{
// System.Collections.Generic.Queue<T> on the collected heap: a ring buffer that doubles when full.
template <class T> class Queue : public Object
{
public:
    Queue() = default;
    explicit Queue(NoInitTag tag) : Object(tag) {}

    static Class* StaticClass()
    {
        return EnsureClass<Queue, Object>("System.dll", "System.Collections.Generic", "Queue`1");
    }
    static void Describe(ClassBuilder<Queue>& c)
    {
        c.template GenericInstanceOf<T>();
        c.Method("Enqueue", &Queue::Enqueue);
        c.Method("Dequeue", &Queue::Dequeue);
        c.Method("get_Count", &Queue::Count);
    }

    int32_t Count() const { return m_Size; }

    void Enqueue(T value)
    {
        if (!m_Items || m_Size == m_Items->Length())
            Grow();
        m_Items->Data()[(m_Head + m_Size) % m_Items->Length()] = value;
        m_Size++;
    }

    // InvalidOperationException when empty.
    T Dequeue()
    {
        if (m_Size == 0)
            Throw(NewObject<InvalidOperationException>(Str("Queue empty.")));
        T* slot = &m_Items->Data()[m_Head];
        T value = *slot;
        std::memset(static_cast<void*>(slot), 0, sizeof(T));
        m_Head = (m_Head + 1) % m_Items->Length();
        m_Size--;
        return value;
    }

private:
    void Grow()
    {
        const int32_t capacity = m_Items ? m_Items->Length() * 2 : 4;
        Ref<Array<T>> items = Array<T>::New(capacity);
        for (int32_t i = 0; i < m_Size; i++)
            items->Data()[i] = m_Items->Data()[(m_Head + i) % m_Items->Length()];
        m_Items = items;
        m_Head = 0;
    }

    Ref<Array<T>> m_Items;
    int32_t m_Head = 0;
    int32_t m_Size = 0;
};
} // namespace pravix
