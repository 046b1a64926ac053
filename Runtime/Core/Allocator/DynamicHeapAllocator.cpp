#include "Runtime/Core/Allocator/DynamicHeapAllocator.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "Runtime/Core/Allocator/LargeBlockLayout.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/MainThread.h"

namespace dynamicheapdetail
{
constexpr int kLargeAllocationAttempts = 5;
constexpr int kProbeBackOffMilliseconds = 50;

class ConditionalLock
{
public:
    ConditionalLock(EngineMutex& mutex, bool lock) : m_Mutex(lock ? &mutex : nullptr)
    {
        if (m_Mutex != nullptr)
            m_Mutex->Lock();
    }
    ~ConditionalLock()
    {
        if (m_Mutex != nullptr)
            m_Mutex->Unlock();
    }
    ConditionalLock(const ConditionalLock&) = delete;
    ConditionalLock& operator=(const ConditionalLock&) = delete;

private:
    EngineMutex* m_Mutex;
};

inline bool RoundUp(size_t value, size_t step, size_t* result)
{
    if (value > SIZE_MAX - (step - 1))
        return false;
    *result = (value + (step - 1)) & ~(step - 1);
    return true;
}

// Keeps five significant bits above 32 bytes, the spacing of the TLSF lists, so that a freed
// block fits the next request of the same size class.
inline bool RoundAllocationSize(size_t size, size_t alignment, size_t* result)
{
    size_t aligned;
    if (!RoundUp(size, alignment, &aligned))
        return false;
    if (aligned > 32)
    {
        const int highestBit = 63 - __builtin_clzll(aligned);
        if (!RoundUp(aligned, size_t(1) << (highestBit - 5), &aligned))
            return false;
    }
    *result = aligned;
    return true;
}

struct PoolWalkCount
{
    uint32_t usedBlocks = 0;
};

void CountUsedBlock(void*, size_t, int used, void* user)
{
    if (used)
        static_cast<PoolWalkCount*>(user)->usedBlocks++;
}
} // namespace dynamicheapdetail

template <class LLAlloc>
DynamicHeapAllocator<LLAlloc>::DynamicHeapAllocator(size_t poolSize, size_t smallSizeThreshold, bool useLocking,
                                                    const char* name, bool perThreadPools)
    : BaseAllocator(name), m_SmallBlocks(perThreadPools), m_SmallSizeThreshold(smallSizeThreshold),
      m_UseLocking(useLocking), m_PoolSize(poolSize)
{
    m_SmallPools.prev = m_SmallPools.next = &m_SmallPools;
    m_LargePools.prev = m_LargePools.next = &m_LargePools;
}

template <class LLAlloc> DynamicHeapAllocator<LLAlloc>::~DynamicHeapAllocator()
{
    ScopedMutexLock lock(m_Mutex);
    for (PoolRecord* list : {&m_SmallPools, &m_LargePools})
    {
        while (list->next != list)
        {
            PoolRecord* pool = list->next;
            Unlink(pool);
            tlsf_destroy(pool->tlsf);
            LLAlloc::Free(pool->memory);
            LLAlloc::Free(pool);
        }
    }
}

template <class LLAlloc> void* DynamicHeapAllocator<LLAlloc>::Allocate(size_t size, int alignment)
{
    if (SmallBlockHeap::Serves(size, alignment))
    {
        if (void* p = m_SmallBlocks.Allocate(size))
            return p;
    }
    dynamicheapdetail::ConditionalLock lock(m_Mutex, m_UseLocking);
    size_t alignedSize;
    if (!dynamicheapdetail::RoundAllocationSize(size, static_cast<size_t>(alignment), &alignedSize))
    {
        ReportMessage("Size overflow in allocator.", 0, __FILE__, __LINE__, kLogError | kLogFatal, 0);
        return nullptr;
    }
    if (size < m_PoolSize)
    {
        PoolRecord& list = alignedSize < m_SmallSizeThreshold ? m_SmallPools : m_LargePools;
        if (void* p = AllocateFromPools(list, size, alignedSize, alignment))
            return p;
    }
    return AllocateLargeBlock(size, alignment);
}

template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::AllocateFromPools(PoolRecord& list, size_t size, size_t alignedSize, int alignment)
{
    PoolRecord* front = list.next;
    if (front != &list)
    {
        if (void* p = AllocateInPool(front, alignedSize, alignment))
            return p;
    }
    if (size >= m_PoolSize / 4)
        return nullptr;

    for (PoolRecord* pool = list.prev; pool != front; pool = pool->prev)
    {
        if (void* p = AllocateInPool(pool, alignedSize, alignment))
        {
            Unlink(pool);
            LinkFront(list, pool);
            return p;
        }
    }

    if (2 * size >= m_PoolSize)
        return nullptr;
    PoolRecord* pool = CreatePool(size);
    if (pool == nullptr)
        return nullptr;
    LinkFront(list, pool);
    if (void* p = AllocateInPool(pool, alignedSize, alignment))
        return p;
    // A pool halved close to the request may be too small for it (alignment gap, TLSF overhead).
    FreePool(pool);
    return nullptr;
}

template <class LLAlloc>
typename DynamicHeapAllocator<LLAlloc>::PoolRecord* DynamicHeapAllocator<LLAlloc>::CreatePool(size_t size)
{
    size_t poolSize = m_PoolSize;
    void* memory;
    while ((memory = LLAlloc::Malloc(poolSize)) == nullptr)
    {
        poolSize /= 2;
        if (poolSize <= 2 * size)
            return nullptr;
    }

    // The record keeps a 32-bit size; TLSF refuses pools too small or too large for its classes.
    tlsf_t tlsf = poolSize <= UINT32_MAX ? tlsf_create(memory, poolSize) : nullptr;
    PoolRecord* pool = tlsf != nullptr ? static_cast<PoolRecord*>(LLAlloc::Malloc(sizeof(PoolRecord))) : nullptr;
    if (pool == nullptr)
    {
        LLAlloc::Free(memory);
        return nullptr;
    }
    pool->prev = pool->next = nullptr;
    pool->tlsf = tlsf;
    pool->memory = memory;
    pool->size = static_cast<uint32_t>(poolSize);
    pool->blockCount = 0;
    m_ReservedBytes += poolSize;
    return pool;
}

template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::AllocateInPool(PoolRecord* pool, size_t alignedSize, int alignment)
{
    void* p = tlsf_memalign(pool->tlsf, static_cast<size_t>(alignment), alignedSize);
    if (p == nullptr)
        return nullptr;
    pool->blockCount++;
    RegisterAllocation(tlsf_block_size(p), 0);
    return p;
}

template <class LLAlloc> void* DynamicHeapAllocator<LLAlloc>::AllocateLargeBlock(size_t size, int alignment)
{
    const size_t mallocSize = LargeBlockMallocSize(size, alignment);
    void* memory;
    for (int attempt = 1; (memory = LLAlloc::Malloc(mallocSize)) == nullptr; ++attempt)
    {
        if (attempt == dynamicheapdetail::kLargeAllocationAttempts)
        {
            PrintToConsole("DynamicHeapAllocator out of memory - Could not get memory for large allocation %llu!\n",
                           static_cast<unsigned long long>(size));
            return nullptr;
        }
        PrintToConsole(
            "DynamicHeapAllocator allocation probe %d failed - Could not get memory for large allocation %llu.\n",
            attempt, static_cast<unsigned long long>(size));
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt * dynamicheapdetail::kProbeBackOffMilliseconds));
    }

    LargeBlockRecord* record = static_cast<LargeBlockRecord*>(LLAlloc::Malloc(sizeof(LargeBlockRecord)));
    if (record == nullptr)
    {
        LLAlloc::Free(memory);
        PrintToConsole("DynamicHeapAllocator out of memory - Could not get memory for large allocation %llu!\n",
                       static_cast<unsigned long long>(size));
        return nullptr;
    }
    record->mallocAddress = memory;
    record->callerAddress = LayOutLargeBlock(memory, size, alignment);
    record->mallocSize = mallocSize;
    record->requestedSize = size;
    record->next = m_LargeBlocks;
    m_LargeBlocks = record;

    m_ReservedBytes += size;
    RegisterAllocation(size, mallocSize - size);
    return record->callerAddress;
}

template <class LLAlloc> void* DynamicHeapAllocator<LLAlloc>::Reallocate(void* p, size_t size, int alignment)
{
    if (p == nullptr)
        return Allocate(size, alignment);
    if (size == 0)
    {
        Deallocate(p);
        return nullptr;
    }
    if (const size_t smallSize = m_SmallBlocks.GetPtrSize(p))
    {
        if (alignment <= SmallBlockHeap::kMaxAlignment && m_SmallBlocks.ResizeInPlace(p, size))
            return p;
        return MoveToNewBlock(p, smallSize, size, alignment);
    }

    dynamicheapdetail::ConditionalLock lock(m_Mutex, m_UseLocking);
    size_t oldSize;
    if (PoolRecord* pool = FindPool(p))
    {
        oldSize = tlsf_block_size(p);
        size_t roundedSize;
        if (dynamicheapdetail::RoundUp(size, static_cast<size_t>(alignment), &roundedSize))
        {
            if (void* resized = tlsf_realloc(pool->tlsf, p, static_cast<size_t>(alignment), roundedSize))
            {
                m_UsedBytes = m_UsedBytes - oldSize + tlsf_block_size(resized);
                if (m_UsedBytes > m_PeakUsedBytes)
                    m_PeakUsedBytes = m_UsedBytes;
                return resized;
            }
        }
    }
    else if (LargeBlockRecord** link = FindLargeBlock(p))
    {
        oldSize = (*link)->requestedSize;
    }
    else
    {
        // Not ours: its size is unknown, so nothing can be copied.
        return nullptr;
    }

    return MoveToNewBlock(p, oldSize, size, alignment);
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::Deallocate(void* p)
{
    TryDeallocate(p);
}

template <class LLAlloc> bool DynamicHeapAllocator<LLAlloc>::TryDeallocate(void* p)
{
    if (p == nullptr || m_SmallBlocks.Deallocate(p))
        return true;
    dynamicheapdetail::ConditionalLock lock(m_Mutex, m_UseLocking);
    if (PoolRecord* pool = FindPool(p))
    {
        FreeInPool(pool, p);
        return true;
    }
    if (LargeBlockRecord** link = FindLargeBlock(p))
    {
        FreeLargeBlock(link);
        return true;
    }
    return false;
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::FreeInPool(PoolRecord* pool, void* p)
{
    RegisterDeallocation(tlsf_block_size(p), 0);
    pool->blockCount--;
    tlsf_free(pool->tlsf, p);
    if (pool->blockCount == 0)
        FreePool(pool);
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::FreePool(PoolRecord* pool)
{
    Unlink(pool);
    tlsf_destroy(pool->tlsf);
    LLAlloc::Free(pool->memory);
    m_ReservedBytes -= pool->size;
    LLAlloc::Free(pool);
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::FreeLargeBlock(LargeBlockRecord** link)
{
    LargeBlockRecord* record = *link;
    *link = record->next;
    RegisterDeallocation(record->requestedSize, record->mallocSize - record->requestedSize);
    m_ReservedBytes -= record->requestedSize;
    LLAlloc::Free(record->mallocAddress);
    LLAlloc::Free(record);
}

template <class LLAlloc> bool DynamicHeapAllocator<LLAlloc>::Contains(const void* p) const
{
    if (SmallBlockHeap::InAnyChunk(p))
        return m_SmallBlocks.Contains(p);
    dynamicheapdetail::ConditionalLock lock(m_Mutex, NeedsLockForQuery());
    return FindPool(p) != nullptr || FindLargeBlock(p) != nullptr;
}

template <class LLAlloc> size_t DynamicHeapAllocator<LLAlloc>::GetPtrSize(const void* p) const
{
    if (SmallBlockHeap::InAnyChunk(p))
        return m_SmallBlocks.GetPtrSize(p);
    dynamicheapdetail::ConditionalLock lock(m_Mutex, NeedsLockForQuery());
    if (FindPool(p) != nullptr)
        return tlsf_block_size(p);
    return LargeBlockRequestedSize(p);
}

template <class LLAlloc> bool DynamicHeapAllocator<LLAlloc>::CheckIntegrity()
{
    dynamicheapdetail::ConditionalLock lock(m_Mutex, m_UseLocking);
    int errors = 0;
    for (const PoolRecord* list : {&m_SmallPools, &m_LargePools})
    {
        for (const PoolRecord* pool = list->next; pool != list; pool = pool->next)
        {
            errors += tlsf_check(pool->tlsf);
            dynamicheapdetail::PoolWalkCount count;
            tlsf_walk_pool(pool->tlsf, dynamicheapdetail::CountUsedBlock, &count);
            if (count.usedBlocks != pool->blockCount)
                ++errors;
        }
    }
    return errors == 0;
}

template <class LLAlloc>
typename DynamicHeapAllocator<LLAlloc>::PoolRecord* DynamicHeapAllocator<LLAlloc>::FindPool(const void* p) const
{
    const char* address = static_cast<const char*>(p);
    for (const PoolRecord* list : {&m_SmallPools, &m_LargePools})
    {
        for (PoolRecord* pool = list->next; pool != list; pool = pool->next)
        {
            const char* memory = static_cast<const char*>(pool->memory);
            if (address >= memory && address < memory + pool->size)
                return pool;
        }
    }
    return nullptr;
}

template <class LLAlloc>
typename DynamicHeapAllocator<LLAlloc>::LargeBlockRecord**
DynamicHeapAllocator<LLAlloc>::FindLargeBlock(const void* p) const
{
    for (LargeBlockRecord** link = const_cast<LargeBlockRecord**>(&m_LargeBlocks); *link != nullptr;
         link = &(*link)->next)
    {
        if ((*link)->callerAddress == p)
            return link;
    }
    return nullptr;
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::LinkFront(PoolRecord& list, PoolRecord* pool)
{
    pool->prev = &list;
    pool->next = list.next;
    list.next->prev = pool;
    list.next = pool;
}

template <class LLAlloc> void DynamicHeapAllocator<LLAlloc>::Unlink(PoolRecord* pool)
{
    pool->prev->next = pool->next;
    pool->next->prev = pool->prev;
    pool->prev = pool->next = nullptr;
}

template <class LLAlloc> bool DynamicHeapAllocator<LLAlloc>::NeedsLockForQuery() const
{
    return m_UseLocking || !CurrentThreadIsMainThread();
}

template class DynamicHeapAllocator<LowLevelAllocator>;
