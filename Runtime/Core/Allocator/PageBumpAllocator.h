#pragma once
#include <cstdint>

class PageAllocator;

// Cuts small blocks out of pages of a PageAllocator; blocks are never freed one by one, the whole page
// allocator is emptied instead. Single-threaded.
class PageBumpAllocator
{
public:
    static constexpr uint32_t kDefaultPageSize = 32 * 1024;

    explicit PageBumpAllocator(PageAllocator& pageAllocator);
    PageBumpAllocator(const PageBumpAllocator&) = delete;
    PageBumpAllocator& operator=(const PageBumpAllocator&) = delete;

    // Sizes are rounded up to 8. Null when the page allocator cannot supply a page; the next request
    // asks it again.
    void* Allocate(uint32_t size);
    void StartNewPage(uint32_t size);

private:
    char* m_Page = nullptr;
    uint32_t m_Used = 0;
    uint32_t m_PageSize = 0;
    PageAllocator& m_PageAllocator;
};
