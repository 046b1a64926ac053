#include "Runtime/Physics2D/Common/b2FrameStackAllocator.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Physics2D/Common/b2RawMemory.h"

void* b2FrameStackAllocator::Allocate(int size)
{
    // A 33rd entry would overwrite the allocator's own fields, so it is refused outright.
    if (m_EntryCount == kMaxEntries)
    {
        ErrorString("Physics2D frame stack: more than 32 blocks live at once; the request is refused.");
        return nullptr;
    }
    Entry& entry = m_Entries[m_EntryCount];
    entry.size = size;
    if (m_Index + size <= kBufferSize)
    {
        entry.data = m_Buffer + m_Index;
        entry.fromHeap = false;
        m_Index += size;
    }
    else
    {
        entry.data = static_cast<char*>(b2AllocateRaw(size));
        entry.fromHeap = true;
    }
    m_Allocation += size;
    m_LargestAllocation = std::max(m_LargestAllocation, m_Allocation);
    m_EntryCount++;
    return entry.data;
}

void b2FrameStackAllocator::Free(void* p)
{
    if (m_EntryCount == 0 || m_Entries[m_EntryCount - 1].data != p)
    {
        ErrorString("Physics2D frame stack: a block freed out of order; the free is ignored.");
        return;
    }
    const Entry& entry = m_Entries[m_EntryCount - 1];
    if (entry.fromHeap)
        b2FreeRaw(p);
    else
        m_Index -= entry.size;
    m_Allocation -= entry.size;
    m_EntryCount--;
}
