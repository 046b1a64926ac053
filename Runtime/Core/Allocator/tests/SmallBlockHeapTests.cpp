#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/SmallBlockHeap.h"
#include "Runtime/Core/Allocator/TessalyDefaultAllocator.h"

namespace smallblockheaptests
{
// Blocks are handed between threads as plain addresses with their sizes.
using Blocks = std::vector<std::pair<void*, size_t>>;

void ExpectEmpty(const SmallBlockHeap& heap)
{
    EXPECT_EQ(heap.GetUsedBytes(), 0u);
    EXPECT_EQ(heap.GetAllocationCount(), 0);
}

TEST(SmallBlockHeap, BlocksAreAlignedSizedAndOwnedOnlyWhileLive)
{
    SmallBlockHeap heap(true);
    SmallBlockHeap other(true);
    for (size_t size : {1u, 15u, 16u, 17u, 255u, 256u, 257u, 1000u, 1024u})
    {
        char* p = static_cast<char*>(heap.Allocate(size));
        ASSERT_NE(p, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
        std::memset(p, 0x5C, size);
        EXPECT_TRUE(heap.Contains(p)) << size;
        EXPECT_EQ(heap.GetPtrSize(p), size);
        EXPECT_TRUE(SmallBlockHeap::InAnyChunk(p));
        // Inside a block, or in another heap: not a block start of this heap.
        EXPECT_FALSE(heap.Contains(p + 16)) << size;
        EXPECT_FALSE(other.Contains(p));
        EXPECT_FALSE(other.Deallocate(p));
        EXPECT_EQ(heap.GetUsedBytes(), size);
        EXPECT_EQ(heap.GetAllocationCount(), 1);

        EXPECT_TRUE(heap.Deallocate(p));
        EXPECT_FALSE(heap.Contains(p));
        EXPECT_EQ(heap.GetPtrSize(p), 0u);
        // A second free of the same block is refused, not pushed twice.
        EXPECT_FALSE(heap.Deallocate(p));
        ExpectEmpty(heap);
    }
    int local = 0;
    EXPECT_FALSE(heap.Contains(&local));
    EXPECT_FALSE(heap.Deallocate(&local));
    EXPECT_FALSE(heap.Contains(nullptr));
}

TEST(SmallBlockHeap, ServesOnlySmallRequestsAndOnlyWithPools)
{
    SmallBlockHeap heap(true);
    EXPECT_EQ(heap.Allocate(0), nullptr);
    EXPECT_EQ(heap.Allocate(SmallBlockHeap::kMaxBlockSize + 1), nullptr);
    EXPECT_FALSE(SmallBlockHeap::Serves(64, 32));
    EXPECT_TRUE(SmallBlockHeap::Serves(SmallBlockHeap::kMaxBlockSize, 16));

    SmallBlockHeap shared(false);
    EXPECT_EQ(shared.Allocate(64), nullptr);
    EXPECT_EQ(shared.GetReservedBytes(), 0u);
}

TEST(SmallBlockHeap, ResizeInPlaceStaysWithinTheBlock)
{
    SmallBlockHeap heap(true);
    void* p = heap.Allocate(100);
    EXPECT_TRUE(heap.ResizeInPlace(p, 112));
    EXPECT_EQ(heap.GetPtrSize(p), 112u);
    EXPECT_EQ(heap.GetUsedBytes(), 112u);
    EXPECT_FALSE(heap.ResizeInPlace(p, 113));
    EXPECT_TRUE(heap.ResizeInPlace(p, 8));
    EXPECT_EQ(heap.GetUsedBytes(), 8u);
    EXPECT_TRUE(heap.Deallocate(p));
    EXPECT_FALSE(heap.ResizeInPlace(p, 8));
    ExpectEmpty(heap);
}

TEST(SmallBlockHeap, EmptyChunksGoBackAndFreedBlocksAreReused)
{
    SmallBlockHeap heap(true);
    // More 1 KiB blocks than one chunk holds, so that a second chunk is needed.
    Blocks blocks;
    for (int i = 0; i < 100; i++)
        blocks.emplace_back(heap.Allocate(1024), 1024);
    EXPECT_EQ(heap.GetUsedBytes(), 100u * 1024);
    EXPECT_EQ(heap.GetReservedBytes(), 2 * SmallBlockHeap::kChunkSize);
    EXPECT_GT(heap.GetOverheadBytes(), 0u);
    for (auto [p, size] : blocks)
        EXPECT_TRUE(heap.Deallocate(p));
    // The chunk still being served stays; the other went back as it emptied.
    EXPECT_EQ(heap.GetReservedBytes(), SmallBlockHeap::kChunkSize);
    EXPECT_EQ(heap.GetPeakBytes(), 100u * 1024);
    ExpectEmpty(heap);
}

TEST(SmallBlockHeap, BlocksFreedOnAnotherThreadReturnToTheOwner)
{
    SmallBlockHeap heap(true);
    Blocks blocks;
    for (int i = 0; i < 500; i++)
        blocks.emplace_back(heap.Allocate(48), 48);
    const size_t reserved = heap.GetReservedBytes();

    std::thread(
        [&heap, &blocks]
        {
            for (auto [p, size] : blocks)
                EXPECT_TRUE(heap.Deallocate(p));
        })
        .join();
    for (auto [p, size] : blocks)
        EXPECT_FALSE(heap.Contains(p));
    ExpectEmpty(heap);

    // The owner takes the remotely freed blocks back before it asks for another chunk.
    for (auto& [p, size] : blocks)
    {
        p = heap.Allocate(48);
        ASSERT_NE(p, nullptr);
    }
    EXPECT_EQ(heap.GetReservedBytes(), reserved);
    for (auto [p, size] : blocks)
        EXPECT_TRUE(heap.Deallocate(p));
    ExpectEmpty(heap);
}

TEST(SmallBlockHeap, AnEndingThreadGivesItsChunksBack)
{
    SmallBlockHeap heap(true);
    // Everything freed before the end: nothing stays reserved.
    std::thread(
        [&heap]
        {
            std::vector<void*> blocks;
            for (int i = 0; i < 300; i++)
                blocks.push_back(heap.Allocate(16 + i % 200));
            for (void* p : blocks)
                heap.Deallocate(p);
        })
        .join();
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    ExpectEmpty(heap);

    // Blocks outliving their thread stay owned and freeable, and their chunk is adopted by the next
    // pool that needs one of its size.
    Blocks kept;
    std::thread(
        [&heap, &kept]
        {
            for (int i = 0; i < 50; i++)
                kept.emplace_back(heap.Allocate(200), 200);
        })
        .join();
    EXPECT_EQ(heap.GetReservedBytes(), SmallBlockHeap::kChunkSize);
    EXPECT_EQ(heap.GetUsedBytes(), 50u * 200);
    EXPECT_EQ(heap.GetAllocationCount(), 50);
    for (size_t i = 0; i < kept.size(); i += 2)
    {
        EXPECT_TRUE(heap.Contains(kept[i].first));
        EXPECT_TRUE(heap.Deallocate(kept[i].first));
    }
    void* adopted = heap.Allocate(200);
    EXPECT_EQ(heap.GetReservedBytes(), SmallBlockHeap::kChunkSize);
    EXPECT_TRUE(heap.Deallocate(adopted));
    for (size_t i = 1; i < kept.size(); i += 2)
        EXPECT_TRUE(heap.Deallocate(kept[i].first));
    ExpectEmpty(heap);
}

TEST(SmallBlockHeap, ASlotOfADestroyedHeapServesTheNextOneAfresh)
{
    // The calling thread keeps its pool entry for the first heap; the second heap, built where the
    // first one was, must not take that pool for its own.
    alignas(SmallBlockHeap) unsigned char storage[sizeof(SmallBlockHeap)];
    SmallBlockHeap* first = new (storage) SmallBlockHeap(true);
    void* p = first->Allocate(64);
    first->Deallocate(p);
    first->~SmallBlockHeap();

    SmallBlockHeap* second = new (storage) SmallBlockHeap(true);
    void* q = second->Allocate(64);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(second->Contains(q));
    EXPECT_EQ(second->GetAllocationCount(), 1);
    EXPECT_EQ(second->GetReservedBytes(), SmallBlockHeap::kChunkSize);
    EXPECT_TRUE(second->Deallocate(q));
    second->~SmallBlockHeap();
}

// Many threads allocate, free their own blocks and each other's, and leave some behind when they
// end; the totals read afterwards match what is still live, and every live block is still owned.
TEST(SmallBlockHeap, TotalsStayExactAcrossManyThreads)
{
    SmallBlockHeap heap(true);
    constexpr int kThreads = 8;
    std::vector<Blocks> handedOver(kThreads);
    std::vector<Blocks> left(kThreads);
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
    {
        threads.emplace_back(
            [&, t]
            {
                std::mt19937 random(t + 7);
                Blocks live;
                for (int step = 0; step < 4000; step++)
                {
                    if (live.empty() || random() % 3 != 0)
                    {
                        const size_t size = 1 + random() % SmallBlockHeap::kMaxBlockSize;
                        char* p = static_cast<char*>(heap.Allocate(size));
                        if (p == nullptr)
                        {
                            failures[t]++;
                            continue;
                        }
                        std::memset(p, t, size);
                        live.emplace_back(p, size);
                        continue;
                    }
                    const size_t index = random() % live.size();
                    auto [p, size] = live[index];
                    if (heap.GetPtrSize(p) != size || static_cast<char*>(p)[size - 1] != t || !heap.Deallocate(p))
                        failures[t]++;
                    live[index] = live.back();
                    live.pop_back();
                }
                for (size_t i = 0; i < live.size(); i++)
                    (i % 2 == 0 ? handedOver[t] : left[t]).push_back(live[i]);
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int failed : failures)
        EXPECT_EQ(failed, 0);

    size_t liveBytes = 0;
    int liveCount = 0;
    for (int t = 0; t < kThreads; t++)
    {
        for (auto [p, size] : handedOver[t])
        {
            EXPECT_EQ(heap.GetPtrSize(p), size);
            liveBytes += size;
            liveCount++;
        }
    }
    // Half of what is left is freed by threads that did not allocate it and have no pool.
    std::vector<std::thread> freers;
    for (int t = 0; t < kThreads; t++)
    {
        freers.emplace_back(
            [&heap, &blocks = handedOver[(t + 1) % kThreads]]
            {
                for (auto [p, size] : blocks)
                    EXPECT_TRUE(heap.Deallocate(p));
            });
    }
    for (std::thread& thread : freers)
        thread.join();
    size_t leftBytes = 0;
    int leftCount = 0;
    for (const Blocks& blocks : left)
    {
        for (auto [p, size] : blocks)
        {
            EXPECT_TRUE(heap.Contains(p));
            leftBytes += size;
            leftCount++;
        }
    }
    EXPECT_GT(liveCount, 0);
    EXPECT_EQ(heap.GetUsedBytes(), leftBytes);
    EXPECT_EQ(heap.GetAllocationCount(), leftCount);
    EXPECT_GE(heap.GetPeakBytes(), leftBytes + liveBytes);
    for (const Blocks& blocks : left)
    {
        for (auto [p, size] : blocks)
            EXPECT_TRUE(heap.Deallocate(p));
    }
    ExpectEmpty(heap);
}

// The allocators that put the pools in front keep their own answers for both kinds of block.
TEST(SmallBlockHeapInAllocators, SmallAndLargeBlocksShareOneSetOfAnswers)
{
    TessalyDefaultAllocator<LowLevelAllocator> fronted("Fronted", AddressBitmap::kRangeCount, true);
    DynamicHeapAllocator<LowLevelAllocator> heap(1024 * 1024, 0, true, "FrontedHeap", true);
    for (BaseAllocator* allocator : {static_cast<BaseAllocator*>(&fronted), static_cast<BaseAllocator*>(&heap)})
    {
        char* small = static_cast<char*>(allocator->Allocate(100, 16));
        char* large = static_cast<char*>(allocator->Allocate(5000, 16));
        std::memset(small, 1, 100);
        EXPECT_TRUE(SmallBlockHeap::InAnyChunk(small));
        EXPECT_FALSE(SmallBlockHeap::InAnyChunk(large));
        EXPECT_TRUE(allocator->Contains(small));
        EXPECT_TRUE(allocator->Contains(large));
        EXPECT_EQ(allocator->GetPtrSize(small), 100u);
        EXPECT_EQ(allocator->GetAllocationCount(), 2);

        // Within its slot the block stays; beyond it, it moves with its bytes, also to the large path.
        EXPECT_EQ(allocator->Reallocate(small, 110, 16), small);
        char* moved = static_cast<char*>(allocator->Reallocate(small, 3000, 16));
        ASSERT_NE(moved, nullptr);
        EXPECT_FALSE(allocator->Contains(small));
        EXPECT_FALSE(SmallBlockHeap::InAnyChunk(moved));
        EXPECT_EQ(moved[99], 1);
        EXPECT_EQ(allocator->GetAllocationCount(), 2);

        EXPECT_TRUE(allocator->TryDeallocate(moved));
        EXPECT_TRUE(allocator->TryDeallocate(large));
        EXPECT_EQ(allocator->GetUsedBytes(), 0u);
        EXPECT_EQ(allocator->GetAllocationCount(), 0);
    }
}

// Through the memory manager: operator new's blocks from several threads are found by their
// owner, and the request count adds up every thread's requests.
TEST(SmallBlockHeapInAllocators, TheMemoryManagerFindsTheOwnerOfBlocksFromEveryThread)
{
    AllocatorRegistry& registry = AllocatorRegistryInstance();
    if (registry.IsDebugAllocatorMode())
        GTEST_SKIP() << "the debug allocator serves every label";
    BaseAllocator* newDelete = registry.GetAllocator(kMemNewDelete);
    BaseAllocator* defaultAllocator = registry.GetAllocator(kMemDefault);
    constexpr int kThreads = 8;
    constexpr int kBlocks = 200;
    std::vector<std::vector<void*>> blocks(kThreads);
    for (std::vector<void*>& list : blocks)
        list.reserve(kBlocks);
    // The threads start first, so that the count brackets their requests and nothing else.
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
    {
        threads.emplace_back(
            [&, t]
            {
                ready.fetch_add(1);
                while (!go.load())
                    std::this_thread::yield();
                for (int i = 0; i < kBlocks; i++)
                    blocks[t].push_back(
                        AllocateWithLabel(24 + i, 16, i % 2 == 0 ? kMemNewDelete : kMemDefault, 0, __FILE__, __LINE__));
            });
    }
    while (ready.load() < kThreads)
        std::this_thread::yield();
    const uint64_t requestsBefore = registry.GetTotalAllocationCount();
    go.store(true);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(registry.GetTotalAllocationCount() - requestsBefore, uint64_t(kThreads) * kBlocks);
    for (int t = 0; t < kThreads; t++)
    {
        for (int i = 0; i < kBlocks; i++)
        {
            BaseAllocator* owner = i % 2 == 0 ? newDelete : defaultAllocator;
            EXPECT_EQ(registry.FindAllocatorContaining(blocks[t][i]), owner);
            FreeWithLabel(blocks[t][i], i % 2 == 0 ? kMemNewDelete : kMemDefault);
            EXPECT_EQ(registry.FindAllocatorContaining(blocks[t][i]), nullptr);
        }
    }
}
} // namespace smallblockheaptests
