#include "Runtime/Animation/Kinetra/KinetraAllocator.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace kinetra
{
namespace memory
{
void* KinetraAllocator::Allocate(size_t size, size_t alignment)
{
    return AllocateWithLabel(size, static_cast<int>(alignment), m_Label, 0, __FILE__, __LINE__);
}

void KinetraAllocator::Deallocate(void* pointer)
{
    if (pointer != nullptr)
        FreeWithLabel(pointer, m_Label);
}
} // namespace memory
} // namespace kinetra
