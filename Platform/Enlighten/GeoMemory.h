#pragma once
#include <cstddef>

namespace Geo
{
// Where every object of the kit gets its memory. The kit owns no allocator: until the host installs
// one, every allocation fails.
class IGeoMemoryAllocator
{
public:
    virtual ~IGeoMemoryAllocator() = default;
    // Null on failure; alignment is a power of two.
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    virtual void Free(void* p) = 0;
};

// The C library's aligned allocation.
class AnsiAllocator : public IGeoMemoryAllocator
{
public:
    void* Allocate(size_t size, size_t alignment) override;
    void Free(void* p) override;
};

// Null uninstalls; the previous allocator must have no live allocations left.
void SetMemoryAllocator(IGeoMemoryAllocator* allocator);
IGeoMemoryAllocator* GetMemoryAllocator();

// Through the installed allocator; null when none is installed or it fails.
void* AlignedMalloc(size_t size, size_t alignment);
// Null is ignored.
void AlignedFree(void* p);
} // namespace Geo
