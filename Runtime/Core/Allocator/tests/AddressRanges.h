#pragma once
#include <cstdint>
#include <cstdlib>

// Whether a block lies in another 4 GiB range than a fresh mapping of the system heap: the allocators
// record addresses by range, so a block and a mapping apart are what a range-exhaustion test needs.
inline bool InAnotherRangeThanAMapping(const void* block)
{
    void* mapping = std::malloc(size_t(64) << 20);
    const bool apart = (reinterpret_cast<uintptr_t>(mapping) >> 32) != (reinterpret_cast<uintptr_t>(block) >> 32);
    std::free(mapping);
    return apart;
}
