#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/DynamicArray.h"

// Places several arrays in one allocation: each AddArray reserves room for an array and remembers
// which pointer to aim at it; Allocate obtains the block and fills every pointer. Freeing the block
// frees all arrays. A pointer may itself live inside an earlier array of the block (its parent).
// Single-threaded.
class BlockLayout
{
public:
    static constexpr int32_t kNoParent = -1;

    BlockLayout() = default;
    // With room for that many arrays: a layout made for every new block then allocates only the block.
    explicit BlockLayout(size_t arrays) { m_Entries.reserve(arrays); }

    // Without a parent, pointerAddress is the address of the pointer to fill; with one, it is the
    // pointer's byte offset inside the parent's array. Returns the new entry's number, or -1 after an
    // error report when the parent, the pointer's place, the alignment or the size is unusable; a
    // layout that refused an array allocates nothing.
    int32_t AddArray(uintptr_t pointerAddress, int32_t parent, size_t elementSize, size_t elementCount,
                     size_t elementAlignment);

    // Null when the allocation fails or an array was refused; no pointer is touched then.
    void* Allocate(MemLabel label) const;

    size_t GetTotalSize() const { return m_TotalSize; }
    size_t GetEntryCount() const { return m_Entries.size(); }
    int GetAlignment() const { return m_Alignment; }

private:
    struct Entry
    {
        int32_t parent;
        size_t offset;
        size_t byteSize;
        uintptr_t pointerAddress;
    };

    int32_t Refuse(const char* reason);

    size_t m_TotalSize = 0;
    int m_Alignment = 4;
    bool m_Refused = false;
    dynamic_array<Entry> m_Entries{kMemDefault};
};
