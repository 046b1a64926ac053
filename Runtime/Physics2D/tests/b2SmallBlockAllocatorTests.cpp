#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"

namespace
{
ptrdiff_t Gap(void* a, void* b)
{
    return static_cast<char*>(b) - static_cast<char*>(a);
}
} // namespace

TEST(b2SmallBlockAllocator, RequestsTakeTheSmallestClassThatHoldsThem)
{
    struct Case
    {
        int size;
        ptrdiff_t blockSize;
    };
    for (const Case c : {Case{1, 16}, Case{16, 16}, Case{17, 32}, Case{216, 224}, Case{640, 640}})
    {
        b2SmallBlockAllocator allocator;
        void* first = allocator.Allocate(c.size);
        void* second = allocator.Allocate(c.size);
        EXPECT_EQ(Gap(first, second), c.blockSize) << c.size;
        EXPECT_EQ(allocator.GetChunkCount(), 1);
    }
}

TEST(b2SmallBlockAllocator, LargeAndEmptyRequestsBypassTheChunks)
{
    b2SmallBlockAllocator allocator;
    EXPECT_EQ(allocator.Allocate(0), nullptr);
    void* raw = allocator.Allocate(641);
    ASSERT_NE(raw, nullptr);
    std::memset(raw, 0xab, 641);
    EXPECT_EQ(allocator.GetChunkCount(), 0);
    allocator.Free(raw, 641);
    allocator.Free(nullptr, 0);
}

TEST(b2SmallBlockAllocator, AContactSizedClassHolds73BlocksAChunk)
{
    b2SmallBlockAllocator allocator;
    for (int i = 0; i < 73; i++)
        allocator.Allocate(216);
    EXPECT_EQ(allocator.GetChunkCount(), 1);
    allocator.Allocate(216);
    EXPECT_EQ(allocator.GetChunkCount(), 2);
}

TEST(b2SmallBlockAllocator, FreedBlocksAreReusedNewestFirst)
{
    b2SmallBlockAllocator allocator;
    void* a = allocator.Allocate(100);
    void* b = allocator.Allocate(100);
    allocator.Free(a, 100);
    allocator.Free(b, 100);
    EXPECT_EQ(allocator.Allocate(100), b);
    EXPECT_EQ(allocator.Allocate(100), a);
}

TEST(b2SmallBlockAllocator, The129thChunkGrowsTheTableWithoutMovingEarlierBlocks)
{
    b2SmallBlockAllocator allocator;
    // 640-byte blocks: 25 to a chunk, so 128 full chunks take 3200 blocks.
    std::vector<uint32_t*> blocks;
    for (int i = 0; i < 128 * 25; i++)
    {
        blocks.push_back(static_cast<uint32_t*>(allocator.Allocate(640)));
        *blocks.back() = static_cast<uint32_t>(i);
    }
    EXPECT_EQ(allocator.GetChunkCount(), 128);
    EXPECT_EQ(allocator.GetChunkCapacity(), 128);
    void* next = allocator.Allocate(640);
    EXPECT_EQ(allocator.GetChunkCount(), 129);
    EXPECT_EQ(allocator.GetChunkCapacity(), 256);
    for (size_t i = 0; i < blocks.size(); i++)
        ASSERT_EQ(*blocks[i], i);
    allocator.Free(blocks.front(), 640);
    EXPECT_EQ(allocator.Allocate(640), blocks.front());
    EXPECT_NE(next, nullptr);
}
