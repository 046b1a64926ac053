#include "Runtime/Core/Allocator/PageAllocator.h"

#include <algorithm>
#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

PageAllocator::PageAllocator(const char* name, MemLabel label) : m_Label(label), m_Name(name) {}

PageAllocator::~PageAllocator()
{
    FreeAllPages();
}

void* PageAllocator::AllocatePage(size_t size)
{
    const uint32_t number = m_PageCount.fetch_add(1, std::memory_order_relaxed);
    if (number >= kMaxPages)
    {
        const LabelledString maximum = FormatByteSize(static_cast<int64_t>(kMaxPages) * kNominalPageSize);
        const std::string message = FormatToString("%s Page Allocator out of memory. Maximum allowed memory: %.*s",
                                                   m_Name, static_cast<int>(maximum.size()), maximum.data());
        ReportMessage(message.c_str(), 0, __FILE__, __LINE__, kLogError | kLogFatal, 0);
        return nullptr;
    }
    void* page = AllocateWithLabel(size, 128, m_Label, kAllocateOptionNone, "", 37);
    m_Pages[number] = page;
    return page;
}

void PageAllocator::FreeAllPages()
{
    const uint32_t count = GetPageCount();
    for (uint32_t i = 0; i < count; i++)
    {
        if (m_Pages[i] != nullptr)
            FreeWithLabel(m_Pages[i], m_Label);
        m_Pages[i] = nullptr;
    }
    m_PageCount.store(0, std::memory_order_relaxed);
}

uint32_t PageAllocator::GetPageCount() const
{
    return std::min(m_PageCount.load(std::memory_order_relaxed), kMaxPages);
}
