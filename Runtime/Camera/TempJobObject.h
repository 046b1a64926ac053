#pragma once
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

// A shared object of one render's jobs: under "TempJobAlloc", 16-byte aligned, with its count at 1;
// the last DropReference(kMemTempJobAlloc) frees it. Null when memory runs out.
template <class T> T* NewTempJobObject()
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(T), 16);
    return memory != nullptr ? new (memory) T() : nullptr;
}
