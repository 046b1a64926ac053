#include "Runtime/Physics2D/Common/b2RawMemory.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

void* b2AllocateRaw(size_t size)
{
    return TESSALY_MALLOC(kMemPhysics2D, size);
}

void b2FreeRaw(void* p)
{
    TESSALY_FREE(kMemPhysics2D, p);
}
