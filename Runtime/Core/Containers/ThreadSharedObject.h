#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryManager.h"

// A reference-counted object that may be shared across threads. The count starts at 1 for the
// creator; whoever drops the last reference destroys the object and frees it under the label it
// passes, so objects are placed in labelled memory (AllocateWithLabel + placement new), not new'd.
// A kind that every frame makes again instead hands its object back to its free list there
// (SharedObjectFreeList.h).
class ThreadSharedObject
{
public:
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;

    void AddReference() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }

    void DropReference(MemLabel label)
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            LastReferenceDropped(label);
    }

    int32_t GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }
    // With acquire order: an owner that finds itself alone may write, after every other holder's reads.
    bool IsSoleReference() const { return m_RefCount.load(std::memory_order_acquire) == 1; }

protected:
    virtual ~ThreadSharedObject() = default;
    // Runs on the thread that dropped the last reference, after every other holder's last use.
    virtual void LastReferenceDropped(MemLabel label)
    {
        this->~ThreadSharedObject();
        FreeWithLabel(this, label);
    }
    // A reused object's count, back at 1 for its next creator.
    void Revive() { m_RefCount.store(1, std::memory_order_relaxed); }

private:
    std::atomic<int32_t> m_RefCount{1};
};
