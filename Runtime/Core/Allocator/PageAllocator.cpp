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
    const bool nominal = size <= kNominalPageSize;
    void* page = nullptr;
    if (nominal && m_KeptTaken.load(std::memory_order_relaxed) < m_KeptCount)
    {
        const uint32_t kept = m_KeptTaken.fetch_add(1, std::memory_order_relaxed);
        if (kept < m_KeptCount)
            page = m_KeptPages[kept];
    }
    if (page == nullptr)
        page = AllocateWithLabel(nominal ? kNominalPageSize : size, 128, m_Label, kAllocateOptionNone, "", 37);
    m_Pages[number] = page;
    m_Nominal[number] = nominal;
    return page;
}

void PageAllocator::RecycleAllPages()
{
    // Kept pages no request took stay kept, first.
    uint32_t kept = 0;
    for (uint32_t i = std::min(m_KeptTaken.load(std::memory_order_relaxed), m_KeptCount); i < m_KeptCount; i++)
        m_KeptPages[kept++] = m_KeptPages[i];
    const uint32_t count = GetPageCount();
    for (uint32_t i = 0; i < count; i++)
    {
        if (m_Pages[i] != nullptr && m_Nominal[i] && kept < kMaxKeptPages)
            m_KeptPages[kept++] = m_Pages[i];
        else if (m_Pages[i] != nullptr)
            FreeWithLabel(m_Pages[i], m_Label);
        m_Pages[i] = nullptr;
    }
    m_KeptCount = kept;
    m_KeptTaken.store(0, std::memory_order_relaxed);
    m_PageCount.store(0, std::memory_order_relaxed);
}

void PageAllocator::FreeAllPages()
{
    for (uint32_t i = std::min(m_KeptTaken.load(std::memory_order_relaxed), m_KeptCount); i < m_KeptCount; i++)
        FreeWithLabel(m_KeptPages[i], m_Label);
    m_KeptCount = 0;
    m_KeptTaken.store(0, std::memory_order_relaxed);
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
