#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/SmallBlockHeap.h"
#include "Runtime/Core/Allocator/TLSF.h"
#include "Runtime/Core/Threads/EngineMutex.h"

// A general-purpose heap: small and medium blocks come from TLSF pools of poolSize bytes taken
// from LLAlloc on demand and handed back as soon as they hold no block; large blocks come from
// LLAlloc directly. Requests whose aligned size is below smallSizeThreshold keep to pools of their
// own, so that small blocks do not fragment the pools of larger ones. With useLocking every operation runs under the
// allocator's recursive mutex; without it the heap belongs to one thread, except that Contains and GetPtrSize lock when
// called off the main thread (the registry's owner search runs on every thread). Alignments are powers of two.
// With perThreadPools, blocks up to SmallBlockHeap::kMaxBlockSize at alignment 16 or less come from
// per-thread pools in front of the TLSF pools, without the mutex; the statistics add both.
// Instantiated for LowLevelAllocator.
template <class LLAlloc> class DynamicHeapAllocator : public BaseAllocator
{
public:
    DynamicHeapAllocator(size_t poolSize, size_t smallSizeThreshold, bool useLocking, const char* name,
                         bool perThreadPools = false);
    // Frees every pool; large blocks still live stay with their holders.
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) const override;
    size_t GetPtrSize(const void* p) const override;
    // False when a pool's free lists are inconsistent or a pool's live blocks disagree with its record.
    bool CheckIntegrity() override;

    size_t GetUsedBytes() const override { return m_UsedBytes + m_SmallBlocks.GetUsedBytes(); }
    size_t GetReservedBytes() const override { return m_ReservedBytes + m_SmallBlocks.GetReservedBytes(); }
    size_t GetPeakBytes() const override { return m_PeakUsedBytes + m_SmallBlocks.GetPeakBytes(); }
    size_t GetOverheadBytes() const override { return m_OverheadBytes + m_SmallBlocks.GetOverheadBytes(); }
    int GetAllocationCount() const override { return m_AllocationCount + m_SmallBlocks.GetAllocationCount(); }

private:
    struct PoolRecord
    {
        PoolRecord* prev;
        PoolRecord* next;
        tlsf_t tlsf;
        void* memory;
        uint32_t size;
        uint32_t blockCount;
    };

    struct LargeBlockRecord
    {
        LargeBlockRecord* next;
        void* mallocAddress;
        void* callerAddress;
        size_t mallocSize;
        size_t requestedSize;
    };

    void* AllocateFromPools(PoolRecord& list, size_t size, size_t alignedSize, int alignment);
    PoolRecord* CreatePool(size_t size);
    void* AllocateInPool(PoolRecord* pool, size_t alignedSize, int alignment);
    void* AllocateLargeBlock(size_t size, int alignment);
    void FreeInPool(PoolRecord* pool, void* p);
    void FreePool(PoolRecord* pool);
    void FreeLargeBlock(LargeBlockRecord** link);

    PoolRecord* FindPool(const void* p) const;
    LargeBlockRecord** FindLargeBlock(const void* p) const;
    static void LinkFront(PoolRecord& list, PoolRecord* pool);
    static void Unlink(PoolRecord* pool);
    bool NeedsLockForQuery() const;

    SmallBlockHeap m_SmallBlocks;
    size_t m_SmallSizeThreshold;
    PoolRecord m_SmallPools;
    PoolRecord m_LargePools;
    mutable EngineMutex m_Mutex;
    bool m_UseLocking;
    size_t m_PoolSize;
    LargeBlockRecord* m_LargeBlocks = nullptr;
};

extern template class DynamicHeapAllocator<LowLevelAllocator>;
