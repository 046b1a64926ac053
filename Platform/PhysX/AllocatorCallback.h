#pragma once
#include <cstddef>

namespace physx
{
// Every byte the layer uses comes from here. Allocate must return memory aligned to 16 bytes; it may be
// called from any thread at once.
class PxAllocatorCallback
{
public:
    virtual ~PxAllocatorCallback() = default;
    virtual void* Allocate(std::size_t size, const char* typeName, const char* file, int line) = 0;
    virtual void Deallocate(void* pointer) = 0;
};
} // namespace physx
