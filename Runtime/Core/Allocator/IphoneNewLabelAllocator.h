#pragma once
#include <cstddef>

#include "Runtime/Core/Allocator/AddressBitmap.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/SmallBlockHeap.h"
#include "Runtime/Core/Threads/EngineMutex.h"

// Serves the global operator new and delete straight from the system heap. The C library cannot
// safely be asked about a pointer it did not hand out, so the allocator records the blocks it
// returned in an AddressBitmap and answers Contains and GetPtrSize from that record; a pointer it
// does not own never reaches free. Thread-safe: the system heap runs outside the mutex, the bitmap
// changes only under it. It keeps no statistics beyond the bitmap's nodes, counted as overhead.
// With perThreadPools, blocks up to SmallBlockHeap::kMaxBlockSize at alignment 16 or less come from
// per-thread pools instead, so that operator new costs about what malloc does on every thread; those
// pools count their blocks and chunks in the statistics.
class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    // rangeCount: how many 4 GiB ranges of the address space the ownership record covers.
    explicit IphoneNewLabelAllocator(const char* name, int rangeCount = AddressBitmap::kRangeCount,
                                     bool perThreadPools = false);

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) const override;
    // The system's block size, at least the requested size; 0 for a pointer it does not own.
    size_t GetPtrSize(const void* p) const override;

    size_t GetUsedBytes() const override { return m_SmallBlocks.GetUsedBytes(); }
    size_t GetReservedBytes() const override { return m_SmallBlocks.GetReservedBytes(); }
    size_t GetPeakBytes() const override { return m_SmallBlocks.GetPeakBytes(); }
    size_t GetOverheadBytes() const override { return m_OverheadBytes + m_SmallBlocks.GetOverheadBytes(); }
    int GetAllocationCount() const override { return m_SmallBlocks.GetAllocationCount(); }

private:
    bool Track(void* p);

    SmallBlockHeap m_SmallBlocks;
    AddressBitmap m_Bitmap;
    mutable EngineMutex m_Mutex;
};
