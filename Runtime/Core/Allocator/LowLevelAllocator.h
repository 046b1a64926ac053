#pragma once
#include <cstddef>
#include <cstdlib>

// The system-memory policy of the heap allocators: the C library's heap, never operator new.
struct LowLevelAllocator
{
    static void* Malloc(size_t size) { return std::malloc(size); }
    static void* Realloc(void* p, size_t size) { return std::realloc(p, size); }
    static void Free(void* p)
    {
        if (p != nullptr)
            std::free(p);
    }
};
