#include "Runtime/Core/Allocator/BaseAllocator.h"

#include <atomic>

namespace
{
std::atomic<int> s_NextAllocatorIdentifier{1};
}

BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name)
    , m_Identifier(s_NextAllocatorIdentifier.fetch_add(1, std::memory_order_relaxed))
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
