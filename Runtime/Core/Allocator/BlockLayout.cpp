#include "Runtime/Core/Allocator/BlockLayout.h"

#include <cstring>
#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

int32_t BlockLayout::AddArray(uintptr_t pointerAddress, int32_t parent, size_t elementSize, size_t elementCount,
                              size_t elementAlignment)
{
    if (parent != kNoParent)
    {
        if (parent < 0 || static_cast<size_t>(parent) >= m_Entries.size())
            return Refuse("the parent is not an earlier array");
        const size_t parentSize = m_Entries[parent].byteSize;
        if (parentSize < sizeof(void*) || pointerAddress > parentSize - sizeof(void*))
            return Refuse("the pointer does not lie inside its parent's array");
    }
    if (elementAlignment == 0 || (elementAlignment & (elementAlignment - 1)) != 0 || elementAlignment > (1u << 30))
        return Refuse("the alignment is not a power of two");
    // Counts often come from loaded data: sizes that wrap would make the block too small for its arrays.
    if (elementCount != 0 && elementSize > SIZE_MAX / elementCount)
        return Refuse("the array's size overflows");
    const size_t byteSize = elementSize * elementCount;
    if (m_TotalSize > SIZE_MAX - (elementAlignment - 1))
        return Refuse("the block's size overflows");
    const size_t offset = (m_TotalSize + elementAlignment - 1) & ~(elementAlignment - 1);
    if (byteSize > SIZE_MAX - offset)
        return Refuse("the block's size overflows");

    if (!m_Entries.push_back(Entry{parent, offset, byteSize, pointerAddress}))
        return Refuse("out of memory");
    m_TotalSize = offset + byteSize;
    m_Alignment = static_cast<int>(((elementAlignment - 1) | (static_cast<size_t>(m_Alignment) - 1)) + 1);
    return static_cast<int32_t>(m_Entries.size() - 1);
}

void* BlockLayout::Allocate(MemLabel label) const
{
    if (m_Refused)
        return nullptr;
    char* block = static_cast<char*>(AllocateWithLabel(m_TotalSize, m_Alignment, label, kAllocateOptionNone, "", 44));
    if (block == nullptr)
        return nullptr;
    for (const Entry& entry : m_Entries)
    {
        void* target = block + entry.offset;
        // A pointer inside a parent array may sit at any offset there.
        void* pointer = entry.parent == kNoParent ? reinterpret_cast<void*>(entry.pointerAddress)
                                                  : block + m_Entries[entry.parent].offset + entry.pointerAddress;
        std::memcpy(pointer, &target, sizeof(target));
    }
    return block;
}

int32_t BlockLayout::Refuse(const char* reason)
{
    m_Refused = true;
    const std::string message = FormatToString("BlockLayout: array refused: %s", reason);
    ErrorString(message.c_str());
    return -1;
}
