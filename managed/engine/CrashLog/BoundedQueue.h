#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Queue.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

namespace TessalyEngine::CrashLog
{
// A first-in first-out queue that may hold at most Capacity items (0: no limit); an item arriving when it
// is full raises, or is dropped, as ThrowWhenFull says.
template <class T> class BoundedQueue : public pravix::Object
{
public:
    BoundedQueue() : m_Items(pravix::NewObject<pravix::Queue<T>>()) {}
    explicit BoundedQueue(pravix::NoInitTag tag) : pravix::Object(tag) {}

    static pravix::Class* StaticClass()
    {
        return pravix::EnsureClass<BoundedQueue, pravix::Object>(TESSALY_CRASHLOG_IMAGE, TESSALY_CRASHLOG_NAMESPACE,
                                                                 "BoundedQueue`1");
    }
    static void Describe(pravix::ClassBuilder<BoundedQueue>& c) { c.template GenericInstanceOf<T>(); }

    uint32_t GetCapacity() const { return m_Capacity; }
    void SetCapacity(uint32_t capacity) { m_Capacity = capacity; }
    bool GetThrowWhenFull() const { return m_ThrowWhenFull; }
    void SetThrowWhenFull(bool value) { m_ThrowWhenFull = value; }
    bool GetIsBounded() const { return m_Capacity != 0; }
    int32_t Count() const { return m_Items->Count(); }
    T Dequeue() { return m_Items->Dequeue(); }

    void Enqueue(T item)
    {
        if (GetIsBounded() && int64_t{Count()} >= int64_t{m_Capacity})
        {
            if (m_ThrowWhenFull)
                pravix::Throw(pravix::NewObject<pravix::Exception>(pravix::Str("The queue is full.")));
            return;
        }
        m_Items->Enqueue(item);
    }

private:
    pravix::Ref<pravix::Queue<T>> m_Items;
    uint32_t m_Capacity = 0;
    bool m_ThrowWhenFull = false;
};
} // namespace TessalyEngine::CrashLog
