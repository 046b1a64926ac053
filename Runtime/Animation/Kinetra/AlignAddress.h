#pragma once
#include <cstddef>
#include <cstdint>

namespace kinetra
{
namespace memory
{
// Rounds on the address itself, so a block's own alignment does not limit the result's.
inline uint8_t* AlignAddress(uint8_t* address, size_t alignment)
{
    const uintptr_t mask = alignment - 1;
    return reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(address) + mask) & ~mask);
}
} // namespace memory
} // namespace kinetra
