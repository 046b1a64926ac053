#pragma once
#include <cstddef>
#include <cstdint>

// The layout of a block served straight from the system heap, shared by the heap allocator's large
// blocks and the default allocator. The system block of LargeBlockMallocSize bytes holds, in order,
// padding (0xAA bytes, the last four of them holding the padding length), an 8-byte header
// ((requested size * 2) | padded-bit) and the caller's bytes.
// Alignments are powers of two; the system heap returns addresses aligned to at least 8, so the
// padding is either 0 or at least 8 bytes and always has room for its length.

constexpr size_t kLargeBlockHeaderSize = 8;
constexpr uint8_t kLargeBlockPaddingByte = 0xAA;

// size + alignment - 1 + 8; saturates at SIZE_MAX so that an overflowing request fails in malloc
// instead of receiving a short block.
size_t LargeBlockMallocSize(size_t size, int alignment);

// Writes padding and header into a system block of LargeBlockMallocSize(size, alignment) bytes and
// returns the caller's address.
void* LayOutLargeBlock(void* mallocAddress, size_t size, int alignment);

size_t LargeBlockRequestedSize(const void* callerAddress);
size_t LargeBlockPadding(const void* callerAddress);
// The address the system heap returned, which is the one to free.
void* LargeBlockMallocAddress(const void* callerAddress);
