#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Animation/Kinetra/Allocator.h"

namespace kinetra
{
namespace memory
{
// Bumps through a block someone else owns and frees as a whole; built on the stack of the routine that
// lays out one structure. A request that does not fit answers null and moves nothing.
class InPlaceAllocator final : public Allocator
{
public:
    InPlaceAllocator(void* block, size_t size)
        : m_Cursor(static_cast<uint8_t*>(block)), m_Block(static_cast<uint8_t*>(block)), m_Size(size)
    {
    }

    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void*) override {}

private:
    uint8_t* m_Cursor;
    uint8_t* m_Block;
    size_t m_Size;
};
} // namespace memory
} // namespace kinetra
