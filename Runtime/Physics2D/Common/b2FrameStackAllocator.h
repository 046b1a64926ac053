#pragma once
#include <cstdint>

// Per-step scratch arrays (islands, solver rows), strictly last in, first out. Requests beyond the
// 100 KiB buffer fall back to the heap and are freed in the same order. Empty between steps.
class b2FrameStackAllocator
{
public:
    static constexpr int kBufferSize = 102400;
    static constexpr int kMaxEntries = 32;

    b2FrameStackAllocator() = default;
    b2FrameStackAllocator(const b2FrameStackAllocator&) = delete;
    b2FrameStackAllocator& operator=(const b2FrameStackAllocator&) = delete;

    // Null, with an error, when 32 blocks are already live.
    void* Allocate(int size);
    // Only the newest block may be freed; any other pointer is refused with an error.
    void Free(void* p);

    int GetEntryCount() const { return m_EntryCount; }
    int GetAllocation() const { return m_Allocation; }
    int GetLargestAllocation() const { return m_LargestAllocation; }

private:
    struct Entry
    {
        char* data;
        int32_t size;
        bool fromHeap;
    };

    char m_Buffer[kBufferSize];
    int32_t m_Index = 0;
    int32_t m_Allocation = 0;
    int32_t m_LargestAllocation = 0;
    Entry m_Entries[kMaxEntries];
    int32_t m_EntryCount = 0;
};
