#include "Runtime/Core/Allocator/IphoneNewLabelAllocator.h"

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"

namespace iphonenewlabelallocatordetail
{
// The system heap aligns every block this far by itself; posix_memalign is needed only beyond it.
constexpr int kSystemHeapAlignment = static_cast<int>(alignof(std::max_align_t));
} // namespace iphonenewlabelallocatordetail

IphoneNewLabelAllocator::IphoneNewLabelAllocator(const char* name, int rangeCount, bool perThreadPools)
    : BaseAllocator(name), m_SmallBlocks(perThreadPools), m_Bitmap(rangeCount)
{
}

bool IphoneNewLabelAllocator::Track(void* p)
{
    ScopedMutexLock lock(m_Mutex);
    size_t createdNodeBytes;
    if (!m_Bitmap.Insert(p, createdNodeBytes))
        return false;
    m_OverheadBytes += createdNodeBytes;
    return true;
}

void* IphoneNewLabelAllocator::Allocate(size_t size, int alignment)
{
    if (SmallBlockHeap::Serves(size, alignment))
    {
        if (void* p = m_SmallBlocks.Allocate(size))
            return p;
    }
    void* p = nullptr;
    if (alignment > iphonenewlabelallocatordetail::kSystemHeapAlignment)
    {
        if (posix_memalign(&p, static_cast<size_t>(alignment), size) != 0)
            return nullptr;
    }
    else
    {
        p = std::malloc(size);
        if (p == nullptr)
            return nullptr;
    }
    // A block the bitmap cannot record could never be freed through this allocator: refuse it.
    if (!Track(p))
    {
        std::free(p);
        return nullptr;
    }
    return p;
}

bool IphoneNewLabelAllocator::TryDeallocate(void* p)
{
    if (m_SmallBlocks.Deallocate(p))
        return true;
    return BaseAllocator::TryDeallocate(p);
}

void IphoneNewLabelAllocator::Deallocate(void* p)
{
    if (p == nullptr || m_SmallBlocks.Deallocate(p))
        return;
    bool owned;
    {
        ScopedMutexLock lock(m_Mutex);
        size_t freedNodeBytes;
        owned = m_Bitmap.Remove(p, freedNodeBytes);
        if (owned)
            m_OverheadBytes -= freedNodeBytes;
    }
    if (!owned)
    {
        ReportForeignPointer("free");
        return;
    }
    std::free(p);
}

void* IphoneNewLabelAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (p == nullptr)
        return Allocate(size, alignment);
    if (const size_t smallSize = m_SmallBlocks.GetPtrSize(p))
    {
        if (size == 0)
        {
            Deallocate(p);
            return nullptr;
        }
        if (alignment <= SmallBlockHeap::kMaxAlignment && m_SmallBlocks.ResizeInPlace(p, size))
            return p;
        return MoveToNewBlock(p, smallSize, size, alignment);
    }
    if (!Contains(p))
    {
        ReportForeignPointer("reallocate");
        return nullptr;
    }
    // realloc to 0 bytes frees the block yet returns null like a failure; say which it was.
    if (size == 0)
    {
        Deallocate(p);
        return nullptr;
    }
    if (alignment > iphonenewlabelallocatordetail::kSystemHeapAlignment)
    {
        return MoveToNewBlock(p, malloc_usable_size(p), size, alignment);
    }

    // The old address leaves the bitmap before realloc, because once realloc returns, the system
    // heap may hand it to another thread; suspended rather than removed, a failed realloc can
    // restore it without needing memory. A successful one has freed the old block, so the new
    // address must be recordable: its nodes and range entry are secured first, and without them the
    // block moves by copy, which keeps the old one until the new one is owned.
    AddressBitmap::NodeReserve reserve;
    if (!reserve.Fill())
        return nullptr;
    bool held;
    {
        ScopedMutexLock lock(m_Mutex);
        held = m_Bitmap.HoldRange();
        if (held)
            m_Bitmap.Suspend(p);
    }
    if (!held)
        return MoveToNewBlock(p, malloc_usable_size(p), size, alignment);
    void* block = std::realloc(p, size);
    ScopedMutexLock lock(m_Mutex);
    if (block == nullptr)
    {
        m_Bitmap.Resume(p);
        m_Bitmap.DropHeldRange();
        return nullptr;
    }
    size_t createdNodeBytes;
    size_t freedNodeBytes;
    m_Bitmap.InsertReserved(block, reserve, createdNodeBytes);
// Only the old address's value is used, as the bitmap's key; the block itself is not touched.
#if defined(__clang__)
    m_Bitmap.Release(p, freedNodeBytes);
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
    m_Bitmap.Release(p, freedNodeBytes);
#pragma GCC diagnostic pop
#endif
    m_OverheadBytes += createdNodeBytes;
    m_OverheadBytes -= freedNodeBytes;
    return block;
}

bool IphoneNewLabelAllocator::Contains(const void* p) const
{
    if (SmallBlockHeap::InAnyChunk(p))
        return m_SmallBlocks.Contains(p);
    ScopedMutexLock lock(m_Mutex);
    return m_Bitmap.Contains(p);
}

size_t IphoneNewLabelAllocator::GetPtrSize(const void* p) const
{
    if (SmallBlockHeap::InAnyChunk(p))
        return m_SmallBlocks.GetPtrSize(p);
    if (!Contains(p))
        return 0;
    return malloc_usable_size(const_cast<void*>(p));
}
