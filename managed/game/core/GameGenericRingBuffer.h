#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Monitor.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// A fixed-capacity queue of references that keeps the newest: writing into a full buffer drops the oldest
// unread element, and reading an empty one answers the element read last again. Every operation holds the
// buffer's own lock, so a writer and a reader on different threads may share it.
template <class T> class GameGenericRingBuffer : public pravix::Object
{
public:
    // One slot more than the capacity, so that head == tail means nothing is unread.
    explicit GameGenericRingBuffer(int32_t capacity)
    {
        if (capacity < 1)
            pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
                pravix::Str("A ring buffer needs a capacity of at least 1.")));
        m_Size = capacity + 1;
        m_Slots = pravix::Array<pravix::Ref<T>>::New(m_Size);
        m_LockObject = pravix::New<pravix::Object>();
    }
    explicit GameGenericRingBuffer(pravix::NoInitTag tag) : pravix::Object(tag) {}

    static pravix::Class* StaticClass()
    {
        return pravix::EnsureClass<GameGenericRingBuffer, pravix::Object>("Game.dll", "Game",
                                                                          "GameGenericRingBuffer`1");
    }
    static void Describe(pravix::ClassBuilder<GameGenericRingBuffer>& c)
    {
        c.template GenericInstanceOf<pravix::Ref<T>>();
        c.Field("size", &GameGenericRingBuffer::m_Size, pravix::kFieldPrivate);
        c.Field("slots", &GameGenericRingBuffer::m_Slots, pravix::kFieldPrivate);
        c.Field("head", &GameGenericRingBuffer::m_Head, pravix::kFieldPrivate);
        c.Field("tail", &GameGenericRingBuffer::m_Tail, pravix::kFieldPrivate);
        c.Field("lockObject", &GameGenericRingBuffer::m_LockObject, pravix::kFieldPrivate);
    }

    void Enqueue(pravix::Ref<T> value)
    {
        pravix::MonitorLock lock(m_LockObject.Get());
        m_Head = (m_Head + 1) % m_Size;
        if (m_Head == m_Tail)
            m_Tail = (m_Tail + 1) % m_Size;
        m_Slots->Data()[m_Head] = value;
    }

    // The slot read keeps its value: an empty buffer answers it again.
    pravix::Ref<T> Dequeue()
    {
        pravix::MonitorLock lock(m_LockObject.Get());
        if (m_Tail != m_Head)
            m_Tail = (m_Tail + 1) % m_Size;
        return m_Slots->Data()[m_Tail];
    }

private:
    int32_t m_Size = 0;
    pravix::Ref<pravix::Array<pravix::Ref<T>>> m_Slots;
    int32_t m_Head = 0;
    int32_t m_Tail = 0;
    pravix::Ref<pravix::Object> m_LockObject;
};
} // namespace Game
