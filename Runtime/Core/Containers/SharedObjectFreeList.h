#pragma once
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Threads/EngineMutex.h"

// The objects of one shared kind that a frame makes again every frame: the last holder of one gives it
// back here, emptied, and the next creation takes it with the capacity of its arrays, so a steady frame
// allocates none of them. Their memory is under a label that outlives frames (never a temp one, whose
// blocks a kept object would pin). Any thread may give; the lock is held only to push or pop.
template <class T> class SharedObjectFreeList
{
public:
    explicit SharedObjectFreeList(MemLabel label) : m_Label(label), m_Free(label) {}
    ~SharedObjectFreeList()
    {
        for (T* object : m_Free)
        {
            object->~T();
            FreeWithLabel(object, m_Label);
        }
    }
    SharedObjectFreeList(const SharedObjectFreeList&) = delete;
    SharedObjectFreeList& operator=(const SharedObjectFreeList&) = delete;

    // A given-back object, or null when there is none.
    T* Take()
    {
        ScopedMutexLock lock(m_Mutex);
        if (m_Free.empty())
            return nullptr;
        T* object = m_Free.back();
        m_Free.resize(m_Free.size() - 1);
        return object;
    }
    // Storage for a new object, under the list's label; null when memory runs out.
    void* Allocate() { return TESSALY_MALLOC_ALIGNED(m_Label, sizeof(T), alignof(T) < 16 ? 16 : alignof(T)); }
    // For a reference-counted kind: a given-back object with its count back at 1, else a new one made from
    // the arguments; null when memory runs out. The kind makes the list its friend.
    template <class... Args> T* TakeOrMake(Args&&... args)
    {
        if (T* object = Take())
        {
            object->Revive();
            return object;
        }
        void* memory = Allocate();
        return memory != nullptr ? new (memory) T(static_cast<Args&&>(args)...) : nullptr;
    }
    // An object no one refers to any more, already emptied. A list that cannot grow frees it.
    void Give(T* object)
    {
        {
            ScopedMutexLock lock(m_Mutex);
            if (m_Free.push_back(object))
                return;
        }
        object->~T();
        FreeWithLabel(object, m_Label);
    }

private:
    MemLabel m_Label;
    EngineMutex m_Mutex;
    dynamic_array<T*> m_Free;
};
