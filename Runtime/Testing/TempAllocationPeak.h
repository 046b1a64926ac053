#pragma once
#include <cstddef>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"

// Test helper: how far the temporary allocators' peak rose while alive, so that a test can tell that a
// decoder sized nothing by a count its input does not back. Large temporary blocks go to the overflow
// allocator, so both count. A peak reached before the helper existed hides a smaller one during it.
class TempAllocationPeak
{
public:
    size_t Growth() const { return Peak() - m_Before; }

private:
    static size_t Peak()
    {
        AllocatorRegistry& registry = AllocatorRegistryInstance();
        return registry.GetAllocator(kMemTempAlloc)->GetPeakBytes() +
               registry.GetAllocator(kMemTempOverflow)->GetPeakBytes();
    }

    size_t m_Before = Peak();
};
