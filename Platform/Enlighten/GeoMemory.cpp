#include "Platform/Enlighten/GeoMemory.h"

#include <atomic>
#include <cstdlib>

namespace Geo
{
namespace
{
std::atomic<IGeoMemoryAllocator*> g_Allocator{nullptr};
}

void* AnsiAllocator::Allocate(size_t size, size_t alignment)
{
    if (alignment < sizeof(void*))
        alignment = sizeof(void*);
    // aligned_alloc wants the size in whole alignments.
    const size_t rounded = (size + alignment - 1) & ~(alignment - 1);
    if (rounded < size)
        return nullptr;
    return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

void AnsiAllocator::Free(void* p)
{
    std::free(p);
}

void SetMemoryAllocator(IGeoMemoryAllocator* allocator)
{
    g_Allocator.store(allocator);
}

IGeoMemoryAllocator* GetMemoryAllocator()
{
    return g_Allocator.load();
}

void* AlignedMalloc(size_t size, size_t alignment)
{
    IGeoMemoryAllocator* allocator = g_Allocator.load();
    return allocator != nullptr ? allocator->Allocate(size, alignment) : nullptr;
}

void AlignedFree(void* p)
{
    if (p == nullptr)
        return;
    if (IGeoMemoryAllocator* allocator = g_Allocator.load())
        allocator->Free(p);
}
} // namespace Geo
