#include "Runtime/Core/Allocator/PageBumpAllocator.h"

#include <algorithm>

#include "Runtime/Core/Allocator/PageAllocator.h"

PageBumpAllocator::PageBumpAllocator(PageAllocator& pageAllocator) : m_PageAllocator(pageAllocator)
{
    StartNewPage(kDefaultPageSize);
}

void* PageBumpAllocator::Allocate(uint32_t size)
{
    // Rounded in 64 bits: a request near 4 GiB must not wrap to a tiny block.
    const uint64_t rounded = (static_cast<uint64_t>(size) + 7) & ~uint64_t(7);
    if (rounded > UINT32_MAX)
        return nullptr;
    const uint32_t blockSize = static_cast<uint32_t>(rounded);
    if (m_Page == nullptr || static_cast<uint64_t>(m_Used) + blockSize > m_PageSize)
    {
        StartNewPage(std::max(kDefaultPageSize, blockSize));
        if (m_Page == nullptr)
            return nullptr;
    }
    void* block = m_Page + m_Used;
    m_Used += blockSize;
    return block;
}

void PageBumpAllocator::StartNewPage(uint32_t size)
{
    m_Page = static_cast<char*>(m_PageAllocator.AllocatePage(size));
    m_Used = 0;
    // Without a page nothing fits, so the next request tries for one again.
    m_PageSize = m_Page != nullptr ? size : 0;
}
