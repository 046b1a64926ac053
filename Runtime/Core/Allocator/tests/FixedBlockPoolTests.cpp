#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <set>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/FixedBlockPool.h"
#include "Runtime/Core/Allocator/FixedBlockPoolList.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Testing/LogCapture.h"

namespace fixedblockpooltests
{
int AllocationsOf(MemLabel label)
{
    return AllocatorRegistryInstance().GetAllocator(label)->GetAllocationCount();
}

FixedBlockPool* NewPoolUnderPoolLabel(uint32_t blockSize)
{
    void* storage =
        AllocateWithLabel(sizeof(FixedBlockPool), 16, kMemPoolAlloc, kAllocateOptionNone, __FILE__, __LINE__);
    return new (storage) FixedBlockPool(blockSize, 4096, kMemDefault, 16);
}
} // namespace fixedblockpooltests

TEST(MemoryPoolFixedBlock, SizesFollowTheRequestedGeometry)
{
    struct Case
    {
        uint32_t blockSize;
        uint32_t chunkSize;
        uint32_t expectedBlock;
        uint32_t expectedChunk;
        uint32_t expectedPerChunk;
    };
    const Case cases[] = {
        {4, 5000, 8, 8192, 1024},           {0, 4096, 8, 4096, 512}, {24, 4096, 24, 4096, 170},
        {0x80000010u, 4096, 16, 4096, 256}, {100, 1, 100, 4096, 40},
    };
    for (const Case& c : cases)
    {
        FixedBlockPool pool(c.blockSize, c.chunkSize, kMemDefault, 16);
        EXPECT_EQ(pool.GetBlockSize(), c.expectedBlock) << c.blockSize;
        EXPECT_EQ(pool.GetChunkSize(), c.expectedChunk) << c.blockSize;
        EXPECT_EQ(pool.GetBlocksPerChunk(), c.expectedPerChunk) << c.blockSize;
        EXPECT_EQ(pool.GetChunkCount(), 0u);
    }
}

TEST(MemoryPoolFixedBlock, FillsAChunkInAddressOrderBeforeTakingAnother)
{
    FixedBlockPool pool(4, 5000, kMemDefault, 16);
    std::vector<char*> blocks;
    for (int i = 0; i < 1024; i++)
        blocks.push_back(static_cast<char*>(pool.Allocate()));
    EXPECT_EQ(pool.GetChunkCount(), 1u);
    for (size_t i = 1; i < blocks.size(); i++)
        ASSERT_EQ(blocks[i], blocks[0] + i * 8) << "block " << i;

    char* next = static_cast<char*>(pool.Allocate());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pool.GetChunkCount(), 2u);
    EXPECT_TRUE(next < blocks.front() || next >= blocks.front() + 8192) << "the 1,025th block lies in a new chunk";
}

TEST(MemoryPoolFixedBlock, FreedBlocksAreReusedLastFreedFirst)
{
    FixedBlockPool pool(16, 4096, kMemDefault, 16);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    pool.Deallocate(a);
    pool.Deallocate(c);
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_NE(pool.Allocate(), b);
    EXPECT_EQ(pool.GetChunkCount(), 1u);
}

TEST(MemoryPoolFixedBlock, RefusesWhatItCannotServe)
{
    LogCapture log;
    FixedBlockPool pool(16, 4096, kMemDefault, 16);
    EXPECT_EQ(pool.Allocate(17), nullptr);
    EXPECT_TRUE(log.Contains("requested larger amount than block size! requested: 17, blocksize: 16"));
    EXPECT_NE(pool.Allocate(16), nullptr);

    FixedBlockPool fixed(16, 4096, kMemDefault, 16);
    fixed.SetMayGrow(false);
    EXPECT_EQ(fixed.Allocate(), nullptr);
    EXPECT_EQ(fixed.GetChunkCount(), 0u);

    // A block larger than its chunk would leave the chunk itself, unthreaded, on the free list.
    log.Clear();
    FixedBlockPool oversized(8192, 4096, kMemDefault, 16);
    EXPECT_EQ(oversized.GetBlocksPerChunk(), 0u);
    EXPECT_EQ(oversized.Allocate(), nullptr);
    EXPECT_EQ(oversized.GetChunkCount(), 0u);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(MemoryPoolFixedBlock, OddBlockSizesKeepTheirLinksIntact)
{
    FixedBlockPool pool(12, 4096, kMemDefault, 16);
    std::set<void*> seen;
    for (uint32_t i = 0; i < pool.GetBlocksPerChunk(); i++)
        EXPECT_TRUE(seen.insert(pool.Allocate()).second);
    EXPECT_EQ(pool.GetChunkCount(), 1u);
}

TEST(MemoryPoolFixedBlock, DestructionReturnsEveryChunk)
{
    const int before = fixedblockpooltests::AllocationsOf(kMemDefault);
    {
        FixedBlockPool pool(64, 4096, kMemDefault, 16);
        for (int i = 0; i < 200; i++)
            pool.Allocate();
        EXPECT_EQ(pool.GetChunkCount(), 4u);
    }
    EXPECT_EQ(fixedblockpooltests::AllocationsOf(kMemDefault), before);
}

TEST(MemoryPoolList, CleanupDestroysAndFreesEveryRegisteredPool)
{
    const int poolLabelBefore = fixedblockpooltests::AllocationsOf(kMemPoolAlloc);
    const int chunkLabelBefore = fixedblockpooltests::AllocationsOf(kMemDefault);

    FixedBlockPoolList list;
    // Registered before the list's initialise function ran: the list is created on demand.
    FixedBlockPool* early = fixedblockpooltests::NewPoolUnderPoolLabel(32);
    list.Register(early);
    FixedBlockPoolList::Initialize(&list);
    for (int i = 0; i < 5; i++)
    {
        FixedBlockPool* pool = fixedblockpooltests::NewPoolUnderPoolLabel(32);
        pool->Allocate();
        list.Register(pool);
    }
    early->Allocate();
    EXPECT_EQ(list.GetCount(), 6u);

    FixedBlockPoolList::Cleanup(&list);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(fixedblockpooltests::AllocationsOf(kMemPoolAlloc), poolLabelBefore);
    EXPECT_EQ(fixedblockpooltests::AllocationsOf(kMemDefault), chunkLabelBefore);
}
