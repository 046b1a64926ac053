#include "Runtime/Core/Allocator/IndexAllocator.h"

#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

IndexAllocator::IndexAllocator(MemLabel label) : m_Slots(label)
{
    // Slot 0 holds a value no handle can match, so handle 0 is never valid.
    m_Slots.push_back(kIndexMask);
}

uint32_t IndexAllocator::Allocate()
{
    if (m_NextFree == m_Slots.size() && !m_Slots.push_back(static_cast<uint32_t>(m_Slots.size() + 1) & kIndexMask))
        return 0;
    // The last index links to 0 when it is appended: from then on nothing is free until something is freed.
    if (m_NextFree == 0)
    {
        ErrorString("IndexAllocator: every index is in use");
        return 0;
    }
    const uint32_t index = m_NextFree;
    const uint32_t slot = m_Slots[index];
    m_NextFree = slot & kIndexMask;
    const uint32_t version = ((slot >> kVersionShift) + 1) & 0xFF;
    m_Slots[index] = index | (version << kVersionShift);
    return m_Slots[index];
}

void IndexAllocator::Free(uint32_t handle)
{
    if (!IsValid(handle))
    {
        const std::string message = FormatToString("IndexAllocator: freeing handle 0x%08x that is not valid", handle);
        ErrorString(message.c_str());
        return;
    }
    Release(handle & kIndexMask);
}

void IndexAllocator::FreeIndex(uint32_t index)
{
    if (!IsInUse(index))
    {
        const std::string message = FormatToString("IndexAllocator: freeing index %u that is not in use", index);
        ErrorString(message.c_str());
        return;
    }
    Release(index);
}

void IndexAllocator::FreeAll()
{
    for (uint32_t i = 1; i < m_Slots.size(); i++)
    {
        if (IsInUse(i))
            Release(i);
    }
}

bool IndexAllocator::IsValid(uint32_t handle) const
{
    const uint32_t index = handle & kIndexMask;
    return index != 0 && index < m_Slots.size() && m_Slots[index] == handle;
}

bool IndexAllocator::IsInUse(uint32_t index) const
{
    return index != 0 && index < m_Slots.size() && (m_Slots[index] & kIndexMask) == index;
}

void IndexAllocator::Release(uint32_t index)
{
    m_Slots[index] = (m_Slots[index] & ~kIndexMask) | m_NextFree;
    m_NextFree = index;
}
