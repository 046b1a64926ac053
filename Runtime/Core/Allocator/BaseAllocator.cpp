#include "Runtime/Core/Allocator/BaseAllocator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
std::atomic<int> s_NextAllocatorIdentifier{1};
}

BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name), m_Identifier(s_NextAllocatorIdentifier.fetch_add(1, std::memory_order_relaxed))
{
}

bool BaseAllocator::TryDeallocate(void* p)
{
    if (!Contains(p))
        return false;
    Deallocate(p);
    return true;
}

void BaseAllocator::RegisterAllocation(size_t usedBytes, size_t overheadBytes)
{
    m_UsedBytes += usedBytes;
    m_OverheadBytes += overheadBytes;
    m_AllocationCount++;
    if (m_UsedBytes > m_PeakUsedBytes)
        m_PeakUsedBytes = m_UsedBytes;
}

void BaseAllocator::RegisterDeallocation(size_t usedBytes, size_t overheadBytes)
{
    m_UsedBytes -= usedBytes;
    m_OverheadBytes -= overheadBytes;
    m_AllocationCount--;
}

void* BaseAllocator::MoveToNewBlock(void* p, size_t oldSize, size_t size, int alignment)
{
    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, p, std::min(oldSize, size));
    Deallocate(p);
    return moved;
}

void BaseAllocator::ReportForeignPointer(const char* action) const
{
    char text[160];
    std::snprintf(text, sizeof(text), "Attempt to %s a pointer that was not allocated by %s", action, m_Name);
    ErrorString(text);
}
