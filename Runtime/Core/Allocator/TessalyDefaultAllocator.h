#pragma once
#include <cstddef>

#include "Runtime/Core/Allocator/AddressBitmap.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/SmallBlockHeap.h"
#include "Runtime/Core/Threads/EngineMutex.h"

// Serves every block straight from LLAlloc in the large-block layout and remembers the addresses it
// handed out in an AddressBitmap, so that Contains is exact and cheap and a pointer it does not own
// is never passed to the system heap. Thread-safe: LLAlloc runs outside the mutex, statistics and the
// bitmap change only under it. Alignments are powers of two; below 16 they are served with 16.
// With perThreadPools, blocks up to SmallBlockHeap::kMaxBlockSize at the minimum alignment come
// from per-thread pools instead (no header, no bitmap entry); the statistics add both.
// Instantiated for LowLevelAllocator.
template <class LLAlloc> class TessalyDefaultAllocator : public BaseAllocator
{
public:
    // rangeCount: how many 4 GiB ranges of the address space the ownership record covers.
    explicit TessalyDefaultAllocator(const char* name, int rangeCount = AddressBitmap::kRangeCount,
                                     bool perThreadPools = false);

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) const override;
    size_t GetPtrSize(const void* p) const override;

    size_t GetUsedBytes() const override { return m_UsedBytes + m_SmallBlocks.GetUsedBytes(); }
    size_t GetReservedBytes() const override { return m_ReservedBytes + m_SmallBlocks.GetReservedBytes(); }
    size_t GetPeakBytes() const override { return m_PeakUsedBytes + m_SmallBlocks.GetPeakBytes(); }
    size_t GetOverheadBytes() const override { return m_OverheadBytes + m_SmallBlocks.GetOverheadBytes(); }
    int GetAllocationCount() const override { return m_AllocationCount + m_SmallBlocks.GetAllocationCount(); }

private:
    void CountBlock(size_t size, size_t nodeBytes);
    void UncountBlock(size_t size, size_t nodeBytes);

    SmallBlockHeap m_SmallBlocks;
    AddressBitmap m_Bitmap;
    mutable EngineMutex m_Mutex;
};
