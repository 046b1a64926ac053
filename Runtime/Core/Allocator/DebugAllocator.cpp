#include "Runtime/Core/Allocator/DebugAllocator.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"

namespace debugallocatordetail
{
constexpr uint32_t kMarker = 0xD09F00D;
constexpr int kMappingAttempts = 33;
// Where the climbing hint starts again once the address space above it is used up.
constexpr uintptr_t kRestartWindow = uintptr_t(1) << 32;
// No address space is this large; the bound keeps the size arithmetic far from wrapping.
constexpr size_t kMaxRequestSize = size_t(1) << 56;
constexpr size_t kMaxPageCount = UINT16_MAX;

// The 16 bytes right before the caller's address. The mapping's extent is kept in whole pages,
// counted from the pages the block itself touches, so that alignments of many pages still fit.
struct BlockHeader
{
    uint64_t size;
    // Pages from the mapping's start up to the page that holds the caller's address.
    uint16_t leadPages;
    // Pages from the end of the block's last page to the mapping's end, the guard page included.
    uint16_t tailPages;
    uint32_t marker;
};
static_assert(sizeof(BlockHeader) == 16);

struct Extent
{
    uintptr_t start;
    size_t total;
};

inline BlockHeader ReadHeader(const void* p)
{
    BlockHeader header;
    std::memcpy(&header, static_cast<const char*>(p) - sizeof(header), sizeof(header));
    return header;
}

inline uintptr_t PageFloor(uintptr_t address, size_t pageSize)
{
    return address & ~(static_cast<uintptr_t>(pageSize) - 1);
}

inline uintptr_t PageCeil(uintptr_t address, size_t pageSize)
{
    return PageFloor(address + pageSize - 1, pageSize);
}

inline Extent BlockExtent(const void* p, const BlockHeader& header, size_t pageSize)
{
    const uintptr_t caller = reinterpret_cast<uintptr_t>(p);
    const uintptr_t start = PageFloor(caller, pageSize) - header.leadPages * pageSize;
    const uintptr_t end = PageCeil(caller + header.size, pageSize) + header.tailPages * pageSize;
    return Extent{start, end - start};
}

} // namespace debugallocatordetail

DebugAllocator::DebugAllocator(const char* name)
    : BaseAllocator(name), m_PageSize(static_cast<size_t>(sysconf(_SC_PAGESIZE))), m_Granularity(m_PageSize),
      m_Blocks(64)
{
    void* probe = mmap(nullptr, m_PageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe != MAP_FAILED)
    {
        m_NextAddressHint.store(reinterpret_cast<uintptr_t>(probe) + m_PageSize);
        munmap(probe, m_PageSize);
    }
}

void* DebugAllocator::MapPages(void* hint, size_t size)
{
    void* mapping = mmap(hint, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return mapping == MAP_FAILED ? nullptr : mapping;
}

// Each attempt reserves a range at the hint, larger each time, and accepts a mapping the system
// placed no lower than the range (a page below is fine: that is where the hint's first probe was).
void* DebugAllocator::MapBlock(size_t total)
{
    for (int attempt = 0; attempt < debugallocatordetail::kMappingAttempts; attempt++)
    {
        const size_t step =
            (total + (m_PageSize << attempt) - m_PageSize + m_Granularity - 1) / m_Granularity * m_Granularity;
        const uintptr_t reserved = m_NextAddressHint.fetch_add(step);
        void* mapping = MapPages(reinterpret_cast<void*>(reserved), total);
        if (mapping == nullptr)
        {
            // Either no room for this many bytes anywhere, and further attempts would only push the hint
            // beyond the address space for good, or the hint already lies beyond it (another thread
            // reserved after a failed request) and a system that refuses such hints fails every block.
            // Hand the range back unless another thread has reserved after it, and let the system place
            // the block.
            uintptr_t expected = reserved + step;
            m_NextAddressHint.compare_exchange_strong(expected, reserved);
            break;
        }
        if (reinterpret_cast<uintptr_t>(mapping) >= reserved - m_Granularity)
            return mapping;
        munmap(mapping, total);
    }
    // Everything above the hint is taken, up to the end of the address space: the hint only climbs, so
    // without a fresh start every later block would fail too while memory is free. The system's own
    // placement shows where free space lies; blocks climb again from a window below it.
    void* mapping = MapPages(nullptr, total);
    if (mapping == nullptr)
        return nullptr;
    const uintptr_t placed = reinterpret_cast<uintptr_t>(mapping);
    m_NextAddressHint.store(
        placed > debugallocatordetail::kRestartWindow ? placed - debugallocatordetail::kRestartWindow : placed + total);
    return mapping;
}

void* DebugAllocator::Allocate(size_t size, int alignment)
{
    const size_t align = static_cast<size_t>(std::max(alignment, 1));
    // The header counts pages in 16 bits; an alignment of tens of thousands of pages cannot be described.
    if (size > debugallocatordetail::kMaxRequestSize || align / m_PageSize + 1 > debugallocatordetail::kMaxPageCount)
        return nullptr;

    const size_t total = (size + align + 2 * m_PageSize + 15) & ~(m_PageSize - 1);
    void* mapping = MapBlock(total);
    if (mapping == nullptr)
        return nullptr;

    const uintptr_t start = reinterpret_cast<uintptr_t>(mapping);
    const uintptr_t guard = start + total - m_PageSize;
    const uintptr_t caller = (guard - size) / align * align;
    if (m_GuardMode == kGuardNoAccess)
    {
        mprotect(reinterpret_cast<void*>(guard), m_PageSize, PROT_NONE);
        madvise(reinterpret_cast<void*>(guard), m_PageSize, MADV_DONTNEED);
    }
    else if (m_GuardMode == kGuardReadOnly)
    {
        mprotect(reinterpret_cast<void*>(guard), m_PageSize, PROT_READ);
    }

    debugallocatordetail::BlockHeader header;
    header.size = size;
    header.leadPages =
        static_cast<uint16_t>((debugallocatordetail::PageFloor(caller, m_PageSize) - start) / m_PageSize);
    header.tailPages =
        static_cast<uint16_t>((start + total - debugallocatordetail::PageCeil(caller + size, m_PageSize)) / m_PageSize);
    header.marker = debugallocatordetail::kMarker;
    void* p = reinterpret_cast<void*>(caller);
    std::memcpy(static_cast<char*>(p) - sizeof(header), &header, sizeof(header));

    ScopedMutexLock lock(m_Mutex);
    size_t nodeBytes = 0;
    if (!m_Blocks.Insert(p, nodeBytes))
    {
        munmap(mapping, total);
        return nullptr;
    }
    RegisterAllocation(size, total - size);
    m_ReservedBytes += total;
    return p;
}

void DebugAllocator::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    debugallocatordetail::Extent extent;
    {
        ScopedMutexLock lock(m_Mutex);
        // Unmapping from a header that is not ours could take away someone else's pages; taking the
        // record out first also keeps a racing second free from unmapping twice.
        size_t nodeBytes = 0;
        if (!m_Blocks.Remove(p, nodeBytes))
        {
            ReportForeignPointer("free");
            return;
        }
        const debugallocatordetail::BlockHeader header = debugallocatordetail::ReadHeader(p);
        extent = debugallocatordetail::BlockExtent(p, header, m_PageSize);
        RegisterDeallocation(header.size, extent.total - header.size);
        m_ReservedBytes -= extent.total;
    }
    munmap(reinterpret_cast<void*>(extent.start), extent.total);
}

void* DebugAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (p != nullptr && !Contains(p))
    {
        ReportForeignPointer("reallocate");
        return nullptr;
    }
    if (p == nullptr)
        return Allocate(size, alignment);
    return MoveToNewBlock(p, GetPtrSize(p), size, alignment);
}

bool DebugAllocator::Contains(const void* p) const
{
    if (p == nullptr)
        return false;
    {
        ScopedMutexLock lock(m_Mutex);
        if (!m_Blocks.Contains(p))
            return false;
    }
    uint32_t marker;
    std::memcpy(&marker, static_cast<const char*>(p) - sizeof(marker), sizeof(marker));
    return marker == debugallocatordetail::kMarker;
}

size_t DebugAllocator::GetPtrSize(const void* p) const
{
    return debugallocatordetail::ReadHeader(p).size;
}
