#include "Runtime/Core/Allocator/TessalyDefaultAllocator.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Runtime/Core/Allocator/LargeBlockLayout.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace tessalydefaultallocatordetail
{
// Every caller address starts a granule of the bitmap.
constexpr int kMinimumAlignment = 16;
// Header plus the worst-case padding at the minimum alignment, counted per block whatever the
// alignment was.
constexpr size_t kBlockOverhead = kLargeBlockHeaderSize + kMinimumAlignment - 1;

} // namespace tessalydefaultallocatordetail

template <class LLAlloc>
TessalyDefaultAllocator<LLAlloc>::TessalyDefaultAllocator(const char* name, int rangeCount, bool perThreadPools)
    : BaseAllocator(name), m_SmallBlocks(perThreadPools), m_Bitmap(rangeCount)
{
}

template <class LLAlloc> void TessalyDefaultAllocator<LLAlloc>::CountBlock(size_t size, size_t nodeBytes)
{
    RegisterAllocation(size, tessalydefaultallocatordetail::kBlockOverhead + nodeBytes);
    m_ReservedBytes += size + tessalydefaultallocatordetail::kBlockOverhead;
}

template <class LLAlloc> void TessalyDefaultAllocator<LLAlloc>::UncountBlock(size_t size, size_t nodeBytes)
{
    RegisterDeallocation(size, tessalydefaultallocatordetail::kBlockOverhead + nodeBytes);
    m_ReservedBytes -= size + tessalydefaultallocatordetail::kBlockOverhead;
}

template <class LLAlloc> void* TessalyDefaultAllocator<LLAlloc>::Allocate(size_t size, int alignment)
{
    if (SmallBlockHeap::Serves(size, alignment))
    {
        if (void* p = m_SmallBlocks.Allocate(size))
            return p;
    }
    alignment = std::max(alignment, tessalydefaultallocatordetail::kMinimumAlignment);
    void* mallocAddress = LLAlloc::Malloc(LargeBlockMallocSize(size, alignment));
    if (mallocAddress == nullptr)
        return nullptr;
    void* p = LayOutLargeBlock(mallocAddress, size, alignment);

    bool tracked;
    {
        ScopedMutexLock lock(m_Mutex);
        size_t createdNodeBytes;
        tracked = m_Bitmap.Insert(p, createdNodeBytes);
        if (tracked)
            CountBlock(size, createdNodeBytes);
    }
    // A block the bitmap cannot record could never be freed through this allocator: refuse it.
    if (!tracked)
    {
        LLAlloc::Free(mallocAddress);
        return nullptr;
    }
    return p;
}

template <class LLAlloc> bool TessalyDefaultAllocator<LLAlloc>::TryDeallocate(void* p)
{
    if (m_SmallBlocks.Deallocate(p))
        return true;
    return BaseAllocator::TryDeallocate(p);
}

template <class LLAlloc> void TessalyDefaultAllocator<LLAlloc>::Deallocate(void* p)
{
    if (p == nullptr || m_SmallBlocks.Deallocate(p))
        return;
    void* mallocAddress = nullptr;
    {
        ScopedMutexLock lock(m_Mutex);
        size_t freedNodeBytes;
        if (m_Bitmap.Remove(p, freedNodeBytes))
        {
            mallocAddress = LargeBlockMallocAddress(p);
            UncountBlock(LargeBlockRequestedSize(p), freedNodeBytes);
        }
    }
    if (mallocAddress == nullptr)
    {
        ReportForeignPointer("free");
        return;
    }
    LLAlloc::Free(mallocAddress);
}

// The old address leaves the bitmap before realloc, because once realloc returns, the system heap
// may hand it to another thread; it stays suspended rather than removed so that a failed realloc
// can restore it without needing memory. Once realloc succeeds the old block is gone, so the new
// address must be recordable whatever happens: its nodes and range entry are secured first, and
// without them the block moves by copy instead, which keeps the old one until the new one is owned.
template <class LLAlloc> void* TessalyDefaultAllocator<LLAlloc>::Reallocate(void* p, size_t size, int alignment)
{
    if (p == nullptr)
        return Allocate(size, alignment);
    if (const size_t smallSize = m_SmallBlocks.GetPtrSize(p))
    {
        if (alignment <= SmallBlockHeap::kMaxAlignment && m_SmallBlocks.ResizeInPlace(p, size))
            return p;
        return MoveToNewBlock(p, smallSize, size, alignment);
    }
    alignment = std::max(alignment, tessalydefaultallocatordetail::kMinimumAlignment);

    AddressBitmap::NodeReserve reserve;
    if (!reserve.Fill())
        return nullptr;
    size_t oldSize = 0;
    size_t oldPadding = 0;
    void* oldMallocAddress = nullptr;
    bool held = false;
    {
        ScopedMutexLock lock(m_Mutex);
        if (m_Bitmap.Contains(p))
        {
            oldSize = LargeBlockRequestedSize(p);
            oldPadding = LargeBlockPadding(p);
            oldMallocAddress = LargeBlockMallocAddress(p);
            held = m_Bitmap.HoldRange();
            if (held)
            {
                m_Bitmap.Suspend(p);
                UncountBlock(oldSize, 0);
            }
        }
    }
    if (oldMallocAddress == nullptr)
    {
        ReportForeignPointer("reallocate");
        return nullptr;
    }
    if (!held)
        return MoveToNewBlock(p, oldSize, size, alignment);

    // realloc keeps only the leading bytes: when the old block had a larger alignment than the new
    // one, its data may sit beyond the new block's size and must stay inside.
    const size_t keptBytes = std::min(size, oldSize);
    const size_t oldDataEnd = oldPadding + kLargeBlockHeaderSize + keptBytes;
    char* const base = static_cast<char*>(
        LLAlloc::Realloc(oldMallocAddress, std::max(LargeBlockMallocSize(size, alignment), oldDataEnd)));
    if (base == nullptr)
    {
        ScopedMutexLock lock(m_Mutex);
        m_Bitmap.Resume(p);
        m_Bitmap.DropHeldRange();
        CountBlock(oldSize, 0);
        return nullptr;
    }

    // The caller's address is the first one past the header that meets the alignment; the data
    // moves there before the layout's padding bytes can overwrite it.
    const uintptr_t align = static_cast<uintptr_t>(alignment);
    const uintptr_t callerAddress =
        (reinterpret_cast<uintptr_t>(base) + kLargeBlockHeaderSize + align - 1) / align * align;
    const size_t newPadding = callerAddress - reinterpret_cast<uintptr_t>(base) - kLargeBlockHeaderSize;
    if (newPadding != oldPadding)
        std::memmove(base + newPadding + kLargeBlockHeaderSize, base + oldPadding + kLargeBlockHeaderSize, keptBytes);
    void* const result = LayOutLargeBlock(base, size, alignment);

    ScopedMutexLock lock(m_Mutex);
    size_t createdNodeBytes;
    size_t freedNodeBytes;
    // Insert before Release, so that nodes the two addresses share are not freed and made again.
    m_Bitmap.InsertReserved(result, reserve, createdNodeBytes);
    m_Bitmap.Release(p, freedNodeBytes);
    m_OverheadBytes -= freedNodeBytes;
    CountBlock(size, createdNodeBytes);
    return result;
}

template <class LLAlloc> bool TessalyDefaultAllocator<LLAlloc>::Contains(const void* p) const
{
    if (SmallBlockHeap::InAnyChunk(p))
        return m_SmallBlocks.Contains(p);
    ScopedMutexLock lock(m_Mutex);
    return m_Bitmap.Contains(p);
}

template <class LLAlloc> size_t TessalyDefaultAllocator<LLAlloc>::GetPtrSize(const void* p) const
{
    if (SmallBlockHeap::InAnyChunk(p))
        return m_SmallBlocks.GetPtrSize(p);
    return LargeBlockRequestedSize(p);
}

template class TessalyDefaultAllocator<LowLevelAllocator>;
