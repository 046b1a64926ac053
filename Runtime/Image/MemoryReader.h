#pragma once
#include <cstddef>
#include <cstdint>

// Encoded bytes held in memory, handed to a decoder's reader front to back.
struct MemoryReader
{
    const uint8_t* data = nullptr;
    size_t remaining = 0;

    // The decoders' read function over a MemoryReader: copies min(remaining, byteCount) and advances.
    static size_t Read(void* reader, void* buffer, size_t byteCount);
};
