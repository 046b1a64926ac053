#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/DynamicArray.h"

// Hands out 24-bit indices with an 8-bit version, as handles index | version << 24, so that a stale
// handle can be told from the current owner of its index. Index 0 is never handed out; handle 0 is
// never valid. Single-threaded.
class IndexAllocator
{
public:
    static constexpr uint32_t kIndexMask = 0xFFFFFF;
    static constexpr int kVersionShift = 24;

    explicit IndexAllocator(MemLabel label);

    // 0, after an error report, once every index is in use or the slots cannot grow.
    uint32_t Allocate();
    uint32_t AllocateIndex() { return Allocate() & kIndexMask; }

    // Handles that are not valid and indices not in use are refused with an error: freeing them would
    // link a slot into the free list twice and hand its index to two owners.
    void Free(uint32_t handle);
    void FreeIndex(uint32_t index);
    // Frees every index in use, lowest first.
    void FreeAll();

    bool IsValid(uint32_t handle) const;
    // Slots made so far, the never-used slot 0 included: one more than the largest index handed out.
    uint32_t GetSlotCount() const { return static_cast<uint32_t>(m_Slots.size()); }

private:
    bool IsInUse(uint32_t index) const;
    void Release(uint32_t index);

    dynamic_array<uint32_t> m_Slots;
    uint32_t m_NextFree = 1;
};
