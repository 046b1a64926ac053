#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/Core/Allocator/IndexAllocator.h"
#include "Runtime/Testing/LogCapture.h"

TEST(MemoryPoolIndexAllocator, HandsOutVersionedIndicesAndReusesFreedOnes)
{
    IndexAllocator indices(kMemDefault);
    const uint32_t a = indices.Allocate();
    const uint32_t b = indices.Allocate();
    const uint32_t c = indices.Allocate();
    EXPECT_EQ(a, 0x01000001u);
    EXPECT_EQ(b, 0x01000002u);
    EXPECT_EQ(c, 0x01000003u);

    indices.Free(b);
    EXPECT_FALSE(indices.IsValid(b));
    EXPECT_TRUE(indices.IsValid(a));
    const uint32_t again = indices.Allocate();
    EXPECT_EQ(again, 0x02000002u);
    EXPECT_TRUE(indices.IsValid(again));
    EXPECT_FALSE(indices.IsValid(b)) << "the stale handle differs in its version";
    EXPECT_FALSE(indices.IsValid(0));
    EXPECT_EQ(indices.AllocateIndex(), 4u);
}

TEST(MemoryPoolIndexAllocator, FreeAllReleasesLowestFirstSoTheHighestComesBackFirst)
{
    IndexAllocator indices(kMemDefault);
    for (int i = 0; i < 3; i++)
        indices.Allocate();
    indices.FreeAll();
    EXPECT_FALSE(indices.IsValid(0x01000001u));
    EXPECT_EQ(indices.Allocate(), 0x02000003u);
    EXPECT_EQ(indices.Allocate(), 0x02000002u);
    EXPECT_EQ(indices.Allocate(), 0x02000001u);
    EXPECT_EQ(indices.Allocate(), 0x01000004u);
}

TEST(MemoryPoolIndexAllocator, FreeIndexTakesAPlainIndex)
{
    IndexAllocator indices(kMemDefault);
    indices.Allocate();
    indices.Allocate();
    indices.FreeIndex(1);
    EXPECT_FALSE(indices.IsValid(0x01000001u));
    EXPECT_EQ(indices.Allocate(), 0x02000001u);
}

TEST(MemoryPoolIndexAllocator, RefusesFreesThatWouldCorruptTheFreeList)
{
    LogCapture log;
    IndexAllocator indices(kMemDefault);
    const uint32_t a = indices.Allocate();
    const uint32_t b = indices.Allocate();
    indices.Free(a);
    indices.Free(a);
    indices.FreeIndex(1);
    indices.FreeIndex(0);
    indices.FreeIndex(0xFFFFFF);
    indices.Free(0x01000009u);
    EXPECT_EQ(log.Entries().size(), 5u);

    // Had the double free gone through, index 1 would be handed out twice.
    const uint32_t first = indices.Allocate();
    const uint32_t second = indices.Allocate();
    EXPECT_EQ(first & IndexAllocator::kIndexMask, 1u);
    EXPECT_EQ(second & IndexAllocator::kIndexMask, 3u);
    EXPECT_TRUE(indices.IsValid(b));
}

TEST(MemoryPoolIndexAllocator, ExhaustionNeverHandsOutIndexZero)
{
    LogCapture log;
    IndexAllocator indices(kMemDefault);
    uint32_t last = 0;
    for (uint32_t i = 1; i <= IndexAllocator::kIndexMask; i++)
        last = indices.Allocate();
    ASSERT_EQ(last, 0x01FFFFFFu);
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(indices.Allocate(), 0u);
    EXPECT_EQ(log.Entries().size(), 1u);
    indices.Free(0x01000010u);
    EXPECT_EQ(indices.Allocate(), 0x02000010u);
    EXPECT_EQ(indices.Allocate(), 0u);
}
