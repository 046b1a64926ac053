#include "Runtime/Core/Allocator/MemoryManager.h"

#include <cstdlib>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"

void* AllocateWithLabel(size_t size, int alignment, MemLabel label, uint32_t options, const char* file, int line)
{
    return AllocatorRegistryInstance().Allocate(size, alignment, label, options, file, line);
}

void* AllocateWithLabelDefaultOptions(size_t size, MemLabel label, int alignment, const char* file, int line)
{
    return AllocatorRegistryInstance().Allocate(size, alignment, label, kAllocateOptionNone, file, line);
}

void* ReallocateWithLabel(void* p, size_t size, int alignment, MemLabel label, uint32_t options, const char* file,
                          int line)
{
    return AllocatorRegistryInstance().Reallocate(p, size, alignment, label, options, file, line);
}

void* AllocateWithLabelOrExit(size_t size, int alignment, MemLabel label, const char* file, int line)
{
    return AllocatorRegistryInstance().AllocateOrExit(size, alignment, label, file, line);
}

void FreeWithLabel(void* p, MemLabel label) noexcept
{
    AllocatorRegistryInstance().Deallocate(p, label);
}

void* CallocChecked(size_t count, size_t size)
{
    if (count != 0 && size > SIZE_MAX / count)
    {
        ReportMessage("Overflow in memory allocator.", 0, __FILE__, __LINE__, kLogError | kLogFatal, 0);
        return nullptr;
    }
    return std::calloc(count, size);
}

void InitializeMemory()
{
    AllocatorRegistryInstance().ThreadInitialize(1024 * 1024);
}

void CleanupMemory()
{
    AllocatorRegistryInstance().ThreadCleanup();
}
