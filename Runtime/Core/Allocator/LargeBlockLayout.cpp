#include "Runtime/Core/Allocator/LargeBlockLayout.h"

#include <cstring>

namespace largeblockdetail
{
constexpr uint64_t kPaddedBit = 1;

inline uint64_t ReadHeader(const void* callerAddress)
{
    uint64_t header;
    std::memcpy(&header, static_cast<const char*>(callerAddress) - kLargeBlockHeaderSize, sizeof(header));
    return header;
}
} // namespace largeblockdetail

size_t LargeBlockMallocSize(size_t size, int alignment)
{
    const size_t extra = static_cast<size_t>(alignment) - 1 + kLargeBlockHeaderSize;
    if (size > SIZE_MAX - extra)
        return SIZE_MAX;
    return size + extra;
}

void* LayOutLargeBlock(void* mallocAddress, size_t size, int alignment)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(mallocAddress);
    const uintptr_t align = static_cast<uintptr_t>(alignment);
    const uint32_t padding = static_cast<uint32_t>((align - (address + kLargeBlockHeaderSize) % align) % align);

    char* const base = static_cast<char*>(mallocAddress);
    char* const caller = base + padding + kLargeBlockHeaderSize;
    uint64_t header = static_cast<uint64_t>(size) * 2;
    if (padding > 0)
    {
        std::memset(base, kLargeBlockPaddingByte, padding);
        std::memcpy(base + padding - sizeof(padding), &padding, sizeof(padding));
        header |= largeblockdetail::kPaddedBit;
    }
    std::memcpy(caller - kLargeBlockHeaderSize, &header, sizeof(header));
    return caller;
}

size_t LargeBlockRequestedSize(const void* callerAddress)
{
    return static_cast<size_t>(largeblockdetail::ReadHeader(callerAddress) >> 1);
}

size_t LargeBlockPadding(const void* callerAddress)
{
    if ((largeblockdetail::ReadHeader(callerAddress) & largeblockdetail::kPaddedBit) == 0)
        return 0;
    uint32_t padding;
    std::memcpy(&padding, static_cast<const char*>(callerAddress) - kLargeBlockHeaderSize - sizeof(padding),
                sizeof(padding));
    return padding;
}

void* LargeBlockMallocAddress(const void* callerAddress)
{
    const char* const caller = static_cast<const char*>(callerAddress);
    return const_cast<char*>(caller - kLargeBlockHeaderSize - LargeBlockPadding(callerAddress));
}
