#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Animation/Kinetra/ChainedAllocator.h"
#include "Runtime/Animation/Kinetra/InPlaceAllocator.h"
#include "Runtime/Animation/Kinetra/KinetraAllocator.h"

using kinetra::memory::ChainedAllocator;
using kinetra::memory::InPlaceAllocator;
using kinetra::memory::KinetraAllocator;

namespace kinetraallocatortests
{
uintptr_t Address(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

struct Request
{
    size_t size;
    size_t alignment;
};
} // namespace kinetraallocatortests

using namespace kinetraallocatortests;

// Every byte handed out is written, so a block that is too small for its aligned data shows under
// AddressSanitizer; without it the results must still be aligned and never overlap.
TEST(ChainedAllocator, ReturnsAlignedDisjointMemoryForEverySizeAndAlignment)
{
    const Request requests[] = {{1, 1},   {3, 2},    {7, 4},      {16, 8},    {40, 16},   {100, 32}, {64, 64},
                                {1, 128}, {4096, 1}, {4096, 128}, {4000, 64}, {5000, 16}, {9, 128},  {4096, 64}};
    ChainedAllocator allocator(4096);
    std::vector<std::pair<uintptr_t, size_t>> given;
    for (int round = 0; round < 3; ++round)
        for (const Request& request : requests)
        {
            void* p = allocator.Allocate(request.size, request.alignment);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(Address(p) % request.alignment, 0u) << request.size << " at " << request.alignment;
            std::memset(p, 0xAB, request.size);
            given.emplace_back(Address(p), request.size);
        }
    std::sort(given.begin(), given.end());
    for (size_t i = 1; i < given.size(); ++i)
        EXPECT_LE(given[i - 1].first + given[i - 1].second, given[i].first);
}

TEST(ChainedAllocator, LargeRequestsZeroSizesDeallocateAndRelease)
{
    ChainedAllocator allocator(256);
    uint8_t* small = static_cast<uint8_t*>(allocator.Allocate(10, 4));
    // Larger than a block: a block of its own, and the chain goes on after it.
    uint8_t* large = static_cast<uint8_t*>(allocator.Allocate(1000, 16));
    ASSERT_NE(large, nullptr);
    std::memset(large, 1, 1000);
    uint8_t* next = static_cast<uint8_t*>(allocator.Allocate(8, 8));
    EXPECT_TRUE(next < large || next >= large + 1000);

    // Size 0 answers the rounded cursor and moves it no further.
    uint8_t* empty = static_cast<uint8_t*>(allocator.Allocate(0, 16));
    EXPECT_EQ(Address(empty) % 16, 0u);
    EXPECT_EQ(allocator.Allocate(0, 16), empty);
    EXPECT_EQ(allocator.Allocate(4, 4), empty);

    *small = 42;
    allocator.Deallocate(small);
    EXPECT_EQ(*small, 42);
    EXPECT_NE(allocator.Allocate(10, 4), small);

    allocator.Release();
    void* fresh = allocator.Allocate(16, 16);
    ASSERT_NE(fresh, nullptr);
    std::memset(fresh, 0, 16);
}

TEST(ChainedAllocator, ReservedBlockHoldsExactlyTheReservedBytes)
{
    ChainedAllocator allocator(4096);
    allocator.Reserve(100);
    uint8_t* first = static_cast<uint8_t*>(allocator.Allocate(64, 16));
    uint8_t* second = static_cast<uint8_t*>(allocator.Allocate(36, 4));
    EXPECT_EQ(Address(first) % 16, 0u);
    EXPECT_EQ(second, first + 64);
    std::memset(first, 0, 100);
    // One byte more than reserved goes to a new block.
    uint8_t* beyond = static_cast<uint8_t*>(allocator.Allocate(1, 1));
    EXPECT_NE(beyond, first + 100);
}

TEST(InPlaceAllocator, FitsExactlyToTheBlockEndAndRefusesOneByteMore)
{
    alignas(16) uint8_t block[64];
    InPlaceAllocator allocator(block, sizeof(block));
    EXPECT_EQ(allocator.Allocate(3, 1), block);
    // An aligned cursor skips nothing.
    EXPECT_EQ(allocator.Allocate(13, 16), block + 16);
    EXPECT_EQ(allocator.Allocate(0, 16), block + 32);
    EXPECT_EQ(allocator.Allocate(16, 16), block + 32);
    EXPECT_EQ(allocator.Allocate(17, 16), nullptr);
    EXPECT_EQ(allocator.Allocate(16, 16), block + 48);
    EXPECT_EQ(allocator.Allocate(1, 1), nullptr);
    EXPECT_EQ(allocator.Allocate(0, 1), block + 64);
}

TEST(KinetraAllocator, AllocatesAlignedUnderItsLabelAndAcceptsNull)
{
    KinetraAllocator allocator(kMemAnimation);
    void* p = allocator.Allocate(100, 64);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Address(p) % 64, 0u);
    std::memset(p, 0, 100);
    allocator.Deallocate(p);
    allocator.Deallocate(nullptr);
}
