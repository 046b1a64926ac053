#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

#include "Runtime/Core/Allocator/FixedBlockPool.h"
#include "Runtime/Core/Allocator/FixedBlockPoolList.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

// Standard allocator for node containers (lists, maps): each node type draws its blocks from one
// process-wide FixedBlockPool, made on first use and freed with the run's pools at final clean-up.
// Main thread only, like the pools.
template <class T> class PoolNodeAllocator
{
public:
    using value_type = T;

    static constexpr uint32_t kChunkSize = 0x8000;

    PoolNodeAllocator() = default;
    template <class U> PoolNodeAllocator(const PoolNodeAllocator<U>&) noexcept {}

    T* allocate(size_t count)
    {
        // Node containers take one node at a time; anything larger is no block of this pool.
        if (count != 1)
            return static_cast<T*>(AllocateWithLabel(count * sizeof(T), 16, kMemPoolAlloc, 0, __FILE__, __LINE__));
        return static_cast<T*>(GetPool().Allocate());
    }

    void deallocate(T* block, size_t count) noexcept
    {
        if (count != 1)
            FreeWithLabel(block, kMemPoolAlloc);
        else
            GetPool().Deallocate(block);
    }

    // The pool of this node type, created when first asked for.
    static FixedBlockPool& GetPool()
    {
        static FixedBlockPool* s_Pool = nullptr;
        if (s_Pool == nullptr)
        {
            void* memory = AllocateWithLabel(sizeof(FixedBlockPool), 16, kMemPoolAlloc, 0, __FILE__, __LINE__);
            s_Pool = new (memory) FixedBlockPool(sizeof(T), kChunkSize, kMemPoolAlloc, 16);
            FixedBlockPoolList::Global().Register(s_Pool);
        }
        return *s_Pool;
    }

    template <class U> friend bool operator==(const PoolNodeAllocator&, const PoolNodeAllocator<U>&) noexcept
    {
        return true;
    }
};
