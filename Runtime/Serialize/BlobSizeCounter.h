#pragma once
#include <cstdint>

// What a record's inline-size transfer adds to: the bytes the record itself takes in a blob, without
// what its offset pointers reach, for the writer to reserve where the record starts.
struct BlobSizeCounter
{
    // Offset pointers are 8 bytes wide, as for the running platform; 4 otherwise.
    static constexpr uint32_t kEightByteOffsetPtrs = 1u << 16;

    int64_t size = 0;
    uint32_t flags = kEightByteOffsetPtrs;
};
