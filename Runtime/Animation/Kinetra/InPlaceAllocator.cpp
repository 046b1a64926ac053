#include "Runtime/Animation/Kinetra/InPlaceAllocator.h"

#include "Runtime/Animation/Kinetra/AlignAddress.h"

namespace kinetra
{
namespace memory
{
void* InPlaceAllocator::Allocate(size_t size, size_t alignment)
{
    uint8_t* const rounded = AlignAddress(m_Cursor, alignment);
    const uintptr_t end = reinterpret_cast<uintptr_t>(m_Block) + m_Size;
    if (reinterpret_cast<uintptr_t>(rounded) > end || size > end - reinterpret_cast<uintptr_t>(rounded))
        return nullptr;
    m_Cursor = rounded + size;
    return rounded;
}
} // namespace memory
} // namespace kinetra
