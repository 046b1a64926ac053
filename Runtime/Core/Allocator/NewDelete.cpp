// The global operator new and delete: every C++ allocation of the process is served under label
// NewDelete. None of them throws. A new-expression cannot take null, so a failed request of the plain
// forms makes the out-of-memory report and ends the process; the nothrow forms report and yield null.
#include <cstddef>
#include <new>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"

namespace newdeletedetail
{
void* New(size_t size, size_t alignment, const char* file)
{
    return AllocatorRegistryInstance().AllocateOrExit(size == 0 ? 4 : size, static_cast<int>(alignment), kMemNewDelete,
                                                      file, 0);
}

void Delete(void* p) noexcept
{
    AllocatorRegistryInstance().Deallocate(p, kMemNewDelete);
}
} // namespace newdeletedetail

void* operator new(size_t size)
{
    return newdeletedetail::New(size, 16, "Overloaded New");
}

void* operator new[](size_t size)
{
    return newdeletedetail::New(size, 16, "Overloaded New[]");
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return AllocatorRegistryInstance().Allocate(size, 16, kMemNewDelete, kAllocateOptionNone, "Overloaded New", 0);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return AllocatorRegistryInstance().Allocate(size, 16, kMemNewDelete, kAllocateOptionNone, "Overloaded New[]", 0);
}

void* operator new(size_t size, std::align_val_t alignment)
{
    return newdeletedetail::New(size, static_cast<size_t>(alignment), "Overloaded New");
}

void* operator new[](size_t size, std::align_val_t alignment)
{
    return newdeletedetail::New(size, static_cast<size_t>(alignment), "Overloaded New[]");
}

void operator delete(void* p) noexcept
{
    newdeletedetail::Delete(p);
}

void operator delete[](void* p) noexcept
{
    newdeletedetail::Delete(p);
}

void operator delete(void* p, size_t) noexcept
{
    newdeletedetail::Delete(p);
}

void operator delete[](void* p, size_t) noexcept
{
    newdeletedetail::Delete(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    newdeletedetail::Delete(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    newdeletedetail::Delete(p);
}

void operator delete(void* p, size_t, std::align_val_t) noexcept
{
    newdeletedetail::Delete(p);
}

void operator delete[](void* p, size_t, std::align_val_t) noexcept
{
    newdeletedetail::Delete(p);
}
