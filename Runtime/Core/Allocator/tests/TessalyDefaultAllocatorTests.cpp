#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/AddressBitmap.h"
#include "Runtime/Core/Allocator/LargeBlockLayout.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/TessalyDefaultAllocator.h"
#include "Runtime/Core/Allocator/tests/AddressRanges.h"
#include "Runtime/Core/Utilities/Sanitizers.h"
#include "Runtime/Testing/LogCapture.h"

namespace tessalydefaultallocatortests
{
using DefaultAllocator = TessalyDefaultAllocator<LowLevelAllocator>;

constexpr size_t kFullPath = AddressBitmap::kLevel1NodeSize + AddressBitmap::kLevel2NodeSize +
                             AddressBitmap::kLevel3NodeSize + AddressBitmap::kLeafNodeSize;
constexpr size_t kBelowLevel1 =
    AddressBitmap::kLevel2NodeSize + AddressBitmap::kLevel3NodeSize + AddressBitmap::kLeafNodeSize;
constexpr size_t kBlockOverhead = 23;
constexpr const char* kRangesExhausted = "Using memoryadresses from more that 16GB of memory";

// The bitmap never touches the memory it records, so made-up addresses show its structure exactly.
const void* At(uint64_t address)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(address));
}

constexpr uint64_t kBase = 0x7f1200000000ull;

void Fill(void* p, size_t size, uint8_t seed)
{
    uint8_t* bytes = static_cast<uint8_t*>(p);
    for (size_t i = 0; i < size; i++)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
}

bool HasFill(const void* p, size_t size, uint8_t seed)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < size; i++)
    {
        if (bytes[i] != static_cast<uint8_t>(seed + i * 7))
            return false;
    }
    return true;
}

void ExpectEmpty(const BaseAllocator& allocator)
{
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
}

TEST(AddressBitmap, TwoAddressesInOneEightKiBShareALeaf)
{
    AddressBitmap bitmap;
    size_t created = 0;
    size_t freed = 0;
    ASSERT_TRUE(bitmap.Insert(At(kBase + 0x40), created));
    EXPECT_EQ(created, kFullPath);
    ASSERT_TRUE(bitmap.Insert(At(kBase + 0x1FF0), created));
    EXPECT_EQ(created, 0u);

    ASSERT_TRUE(bitmap.Remove(At(kBase + 0x40), freed));
    EXPECT_EQ(freed, 0u);
    EXPECT_FALSE(bitmap.Contains(At(kBase + 0x40)));
    EXPECT_TRUE(bitmap.Contains(At(kBase + 0x1FF0)));

    ASSERT_TRUE(bitmap.Remove(At(kBase + 0x1FF0), freed));
    EXPECT_EQ(freed, kFullPath);
}

TEST(AddressBitmap, NodesAreMadeAndFreedPerLevel)
{
    struct Case
    {
        uint64_t offset;
        size_t nodeBytes;
    };
    // Beside a block at kBase: another 8 KiB, another 256 KiB, another 32 MiB, another 4 GiB.
    const Case cases[] = {
        {0x2000, AddressBitmap::kLeafNodeSize},
        {0x40000, AddressBitmap::kLevel3NodeSize + AddressBitmap::kLeafNodeSize},
        {0x2000000, kBelowLevel1},
        {0x100000000ull, kFullPath},
    };
    for (const Case& c : cases)
    {
        AddressBitmap bitmap;
        size_t created = 0;
        size_t freed = 0;
        ASSERT_TRUE(bitmap.Insert(At(kBase), created));
        ASSERT_TRUE(bitmap.Insert(At(kBase + c.offset), created));
        EXPECT_EQ(created, c.nodeBytes) << std::hex << c.offset;
        ASSERT_TRUE(bitmap.Remove(At(kBase + c.offset), freed));
        EXPECT_EQ(freed, c.nodeBytes) << std::hex << c.offset;
        EXPECT_TRUE(bitmap.Contains(At(kBase)));
        ASSERT_TRUE(bitmap.Remove(At(kBase), freed));
        EXPECT_EQ(freed, kFullPath);
    }
}

TEST(AddressBitmap, OnlyTheRecordedGranuleStartCounts)
{
    AddressBitmap bitmap;
    size_t created = 0;
    size_t freed = 0;
    ASSERT_TRUE(bitmap.Insert(At(kBase + 0x100), created));
    EXPECT_TRUE(bitmap.Contains(At(kBase + 0x100)));
    const uint64_t others[] = {kBase + 0x101, kBase + 0x108, kBase + 0xF0, kBase + 0x110, kBase + 0x100 + (1ull << 32),
                               0x100};
    for (uint64_t other : others)
        EXPECT_FALSE(bitmap.Contains(At(other))) << std::hex << other;

    EXPECT_FALSE(bitmap.Insert(At(kBase + 0x208), created));
    EXPECT_FALSE(bitmap.Remove(At(kBase + 0x110), freed));
    EXPECT_FALSE(bitmap.Remove(At(kBase + 0x108), freed));
    EXPECT_TRUE(bitmap.Contains(At(kBase + 0x100)));
    ASSERT_TRUE(bitmap.Remove(At(kBase + 0x100), freed));
    EXPECT_EQ(freed, kFullPath);
}

TEST(AddressBitmap, EveryRangeEntryFitsAndOneMoreIsRefused)
{
    AddressBitmap bitmap;
    size_t created = 0;
    size_t freed = 0;
    // The low 4 GiB is a range like any other; equal low words in different ranges do not alias.
    for (uint64_t high = 0; high < AddressBitmap::kRangeCount; high++)
        ASSERT_TRUE(bitmap.Insert(At((high << 32) | 0x1000), created)) << high;

    LogCapture log;
    const uint64_t sixth = (uint64_t(AddressBitmap::kRangeCount + 2) << 32) | 0x1000;
    EXPECT_FALSE(bitmap.Insert(At(sixth), created));
    EXPECT_EQ(created, 0u);
    EXPECT_EQ(log.Count(kRangesExhausted), 1);
    EXPECT_FALSE(bitmap.Contains(At(sixth)));

    // An emptied range's entry serves the next new range.
    ASSERT_TRUE(bitmap.Remove(At(0x1000), freed));
    EXPECT_EQ(freed, kFullPath);
    EXPECT_FALSE(bitmap.Contains(At(0x1000)));
    ASSERT_TRUE(bitmap.Insert(At(sixth), created));
    EXPECT_TRUE(bitmap.Contains(At(sixth)));
    for (uint64_t high = 1; high < AddressBitmap::kRangeCount; high++)
        EXPECT_TRUE(bitmap.Contains(At((high << 32) | 0x1000))) << high;
    EXPECT_FALSE(bitmap.Contains(At(0x1000)));
    EXPECT_EQ(log.Count(kRangesExhausted), 1);
}

TEST(AddressBitmap, SuspendedAddressKeepsItsNodes)
{
    AddressBitmap bitmap;
    size_t created = 0;
    size_t freed = 0;
    ASSERT_TRUE(bitmap.Insert(At(kBase), created));

    ASSERT_TRUE(bitmap.Suspend(At(kBase)));
    EXPECT_FALSE(bitmap.Contains(At(kBase)));
    EXPECT_FALSE(bitmap.Suspend(At(kBase)));
    bitmap.Resume(At(kBase));
    EXPECT_TRUE(bitmap.Contains(At(kBase)));

    // While suspended the address may be handed out and recorded again; releasing the old claim
    // keeps the new one.
    ASSERT_TRUE(bitmap.Suspend(At(kBase)));
    ASSERT_TRUE(bitmap.Insert(At(kBase), created));
    EXPECT_EQ(created, 0u);
    bitmap.Release(At(kBase), freed);
    EXPECT_EQ(freed, 0u);
    EXPECT_TRUE(bitmap.Contains(At(kBase)));
    ASSERT_TRUE(bitmap.Remove(At(kBase), freed));
    EXPECT_EQ(freed, kFullPath);

    ASSERT_TRUE(bitmap.Insert(At(kBase), created));
    ASSERT_TRUE(bitmap.Suspend(At(kBase)));
    bitmap.Release(At(kBase), freed);
    EXPECT_EQ(freed, kFullPath);
}

TEST(AddressBitmap, AHeldRangeEntryServesOnlyTheReservedInsertion)
{
    AddressBitmap bitmap(2);
    size_t created = 0;
    size_t freed = 0;
    ASSERT_TRUE(bitmap.Insert(At(kBase), created));
    ASSERT_TRUE(bitmap.HoldRange());
    EXPECT_FALSE(bitmap.HoldRange());

    LogCapture log;
    EXPECT_FALSE(bitmap.Insert(At(kBase + (1ull << 32)), created));
    EXPECT_EQ(log.Count(kRangesExhausted), 1);

    AddressBitmap::NodeReserve reserve;
    ASSERT_TRUE(reserve.Fill());
    bitmap.InsertReserved(At(kBase + (2ull << 32)), reserve, created);
    EXPECT_EQ(created, kFullPath);
    EXPECT_TRUE(bitmap.Contains(At(kBase + (2ull << 32))));
    EXPECT_TRUE(bitmap.Contains(At(kBase)));

    // Into a range that has a tree, only the missing nodes come from the reserve.
    AddressBitmap::NodeReserve second;
    ASSERT_TRUE(second.Fill());
    ASSERT_TRUE(bitmap.Remove(At(kBase + (2ull << 32)), freed));
    ASSERT_TRUE(bitmap.HoldRange());
    bitmap.InsertReserved(At(kBase + 0x2000), second, created);
    EXPECT_EQ(created, AddressBitmap::kLeafNodeSize);
    // The hold went with the insertion, so the freed entry is open to Insert again.
    EXPECT_TRUE(bitmap.Insert(At(kBase + (3ull << 32)), created));

    ASSERT_TRUE(bitmap.Remove(At(kBase + (3ull << 32)), freed));
    ASSERT_TRUE(bitmap.HoldRange());
    bitmap.DropHeldRange();
    EXPECT_TRUE(bitmap.Insert(At(kBase + (3ull << 32)), created));
}

class TessalyDefaultAllocatorTest : public testing::Test
{
protected:
    DefaultAllocator m_Allocator{"TestDefault"};
};

TEST_F(TessalyDefaultAllocatorTest, BlocksAreAlignedOwnedAndCounted)
{
    struct Case
    {
        size_t size;
        int alignment;
    };
    const Case cases[] = {{0, 16}, {1, 4}, {100, 16}, {1000, 64}, {5000, 4096}, {300000, 16}};
    std::vector<void*> blocks;
    size_t used = 0;
    for (const Case& c : cases)
    {
        void* p = m_Allocator.Allocate(c.size, c.alignment);
        ASSERT_NE(p, nullptr) << c.size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % std::max(c.alignment, 16), 0u) << c.size;
        EXPECT_TRUE(m_Allocator.Contains(p)) << c.size;
        EXPECT_EQ(m_Allocator.GetPtrSize(p), c.size);
        Fill(p, c.size, 3);
        blocks.push_back(p);
        used += c.size;
    }
    const size_t count = std::size(cases);
    EXPECT_EQ(m_Allocator.GetUsedBytes(), used);
    EXPECT_EQ(m_Allocator.GetPeakBytes(), used);
    EXPECT_EQ(m_Allocator.GetReservedBytes(), used + count * kBlockOverhead);
    EXPECT_GE(m_Allocator.GetOverheadBytes(), count * kBlockOverhead + kFullPath);
    EXPECT_EQ((m_Allocator.GetOverheadBytes() - count * kBlockOverhead) % 8, 0u);
    EXPECT_EQ(m_Allocator.GetAllocationCount(), static_cast<int>(count));

    for (size_t i = 0; i < count; i++)
    {
        EXPECT_TRUE(HasFill(blocks[i], cases[i].size, 3));
        m_Allocator.Deallocate(blocks[i]);
        EXPECT_FALSE(m_Allocator.Contains(blocks[i]));
    }
    ExpectEmpty(m_Allocator);
    EXPECT_EQ(m_Allocator.GetPeakBytes(), used);
}

TEST_F(TessalyDefaultAllocatorTest, ContainsOnlyItsOwnBlockStarts)
{
    char* p = static_cast<char*>(m_Allocator.Allocate(256, 16));
    void* foreign = std::malloc(256);
    DefaultAllocator other("Other");
    void* otherBlock = other.Allocate(256, 16);

    EXPECT_TRUE(m_Allocator.Contains(p));
    EXPECT_FALSE(m_Allocator.Contains(p + 16));
    EXPECT_FALSE(m_Allocator.Contains(p + 1));
    EXPECT_FALSE(m_Allocator.Contains(foreign));
    EXPECT_FALSE(m_Allocator.Contains(otherBlock));
    EXPECT_FALSE(m_Allocator.Contains(nullptr));
    EXPECT_TRUE(m_Allocator.TryDeallocate(p));
    EXPECT_FALSE(m_Allocator.TryDeallocate(foreign));

    other.Deallocate(otherBlock);
    std::free(foreign);
    ExpectEmpty(m_Allocator);
}

TEST_F(TessalyDefaultAllocatorTest, ForeignPointersAreReportedAndLeftAlone)
{
    void* mine = m_Allocator.Allocate(64, 16);
    char* foreign = static_cast<char*>(std::malloc(64));
    std::memset(foreign, 0x5A, 64);

    LogCapture log;
    m_Allocator.Deallocate(foreign);
    EXPECT_EQ(m_Allocator.Reallocate(foreign, 128, 16), nullptr);
    EXPECT_EQ(log.Count("Attempt to free a pointer that was not allocated by TestDefault"), 1);
    EXPECT_EQ(log.Count("Attempt to reallocate a pointer that was not allocated by TestDefault"), 1);
    EXPECT_TRUE(std::all_of(foreign, foreign + 64, [](char v) { return v == 0x5A; }));
    EXPECT_EQ(m_Allocator.GetAllocationCount(), 1);

    // Freed twice by the system heap would abort here.
    std::free(foreign);
    m_Allocator.Deallocate(mine);
    m_Allocator.Deallocate(nullptr);
    ExpectEmpty(m_Allocator);
}

TEST_F(TessalyDefaultAllocatorTest, ReallocateKeepsDataWhenThePaddingChanges)
{
#if defined(TESSALY_SANITIZER_HEAP)
    GTEST_SKIP() << "relies on where glibc's malloc places blocks";
#endif
    // malloc hands out 16-aligned blocks, so at 64-byte alignment the padding is one of four
    // values; blocks beyond the system heap's largest mapping threshold (32 MiB) always come from
    // fresh mappings, which give the same one.
    std::vector<void*> spare;
    char* p = nullptr;
    for (int i = 0; i < 64 && p == nullptr; i++)
    {
        char* candidate = static_cast<char*>(m_Allocator.Allocate(200, 64));
        if (LargeBlockPadding(candidate) != 40)
            p = candidate;
        else
            spare.push_back(candidate);
    }
    ASSERT_NE(p, nullptr);
    const size_t oldPadding = LargeBlockPadding(p);
    Fill(p, 200, 11);

    constexpr size_t kMappedSize = size_t(64) << 20;
    char* grown = static_cast<char*>(m_Allocator.Reallocate(p, kMappedSize, 64));
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(LargeBlockPadding(grown), oldPadding);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(grown) % 64, 0u);
    EXPECT_TRUE(HasFill(grown, 200, 11));
    EXPECT_EQ(m_Allocator.GetPtrSize(grown), kMappedSize);
    EXPECT_TRUE(m_Allocator.Contains(grown));
    EXPECT_EQ(m_Allocator.GetUsedBytes(), kMappedSize + 200 * spare.size());

    char* shrunk = static_cast<char*>(m_Allocator.Reallocate(grown, 120, 16));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_TRUE(HasFill(shrunk, 120, 11));
    EXPECT_EQ(m_Allocator.GetPtrSize(shrunk), 120u);

    m_Allocator.Deallocate(shrunk);
    for (void* block : spare)
        m_Allocator.Deallocate(block);
    ExpectEmpty(m_Allocator);
}

TEST_F(TessalyDefaultAllocatorTest, ReallocateToASmallerAlignmentKeepsDataBehindTheOldPadding)
{
    // At 4096-byte alignment the padding is usually far larger than the new block's whole size.
    std::vector<void*> spare;
    char* p = nullptr;
    for (int i = 0; i < 64 && p == nullptr; i++)
    {
        char* candidate = static_cast<char*>(m_Allocator.Allocate(64, 4096));
        if (LargeBlockPadding(candidate) > 1024)
            p = candidate;
        else
            spare.push_back(candidate);
    }
    ASSERT_NE(p, nullptr);
    Fill(p, 64, 29);

    // The system heap shrinks in place; freed bytes are scribbled over so that data left outside
    // the shrunk block cannot survive by chance.
    mallopt(M_PERTURB, 0xEE);
    char* moved = static_cast<char*>(m_Allocator.Reallocate(p, 64, 16));
    mallopt(M_PERTURB, 0);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(HasFill(moved, 64, 29));
    m_Allocator.Deallocate(moved);
    for (void* block : spare)
        m_Allocator.Deallocate(block);
    ExpectEmpty(m_Allocator);
}

TEST_F(TessalyDefaultAllocatorTest, FailedRequestsLeaveEverythingAsItWas)
{
    EXPECT_EQ(m_Allocator.Allocate(SIZE_MAX / 2, 16), nullptr);
    EXPECT_EQ(m_Allocator.Allocate(SIZE_MAX - 4, 16), nullptr);
    ExpectEmpty(m_Allocator);

    char* p = static_cast<char*>(m_Allocator.Allocate(100, 16));
    Fill(p, 100, 5);
    const size_t overhead = m_Allocator.GetOverheadBytes();
    EXPECT_EQ(m_Allocator.Reallocate(p, SIZE_MAX / 2, 16), nullptr);
    EXPECT_TRUE(m_Allocator.Contains(p));
    EXPECT_TRUE(HasFill(p, 100, 5));
    EXPECT_EQ(m_Allocator.GetUsedBytes(), 100u);
    EXPECT_EQ(m_Allocator.GetReservedBytes(), 100 + kBlockOverhead);
    EXPECT_EQ(m_Allocator.GetOverheadBytes(), overhead);
    EXPECT_EQ(m_Allocator.GetAllocationCount(), 1);

    m_Allocator.Deallocate(p);
    ExpectEmpty(m_Allocator);
}

TEST_F(TessalyDefaultAllocatorTest, ReallocateOfNullAllocates)
{
    void* p = m_Allocator.Reallocate(nullptr, 48, 32);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 32, 0u);
    EXPECT_TRUE(m_Allocator.Contains(p));
    m_Allocator.Deallocate(p);
    ExpectEmpty(m_Allocator);
}

TEST_F(TessalyDefaultAllocatorTest, ThreadsShareTheAllocator)
{
    constexpr int kThreads = 4;
    constexpr int kSteps = 3000;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; t++)
    {
        threads.emplace_back(
            [this, t, &failures]
            {
                std::mt19937 random(t + 1);
                std::vector<std::pair<char*, size_t>> live;
                for (int step = 0; step < kSteps; step++)
                {
                    const size_t size = 1 + random() % 3000;
                    const int choice = live.empty() ? 0 : static_cast<int>(random() % 3);
                    if (choice == 0)
                    {
                        char* p = static_cast<char*>(m_Allocator.Allocate(size, 16 << (random() % 3)));
                        std::memset(p, t, size);
                        live.emplace_back(p, size);
                        continue;
                    }
                    const size_t index = random() % live.size();
                    auto [p, oldSize] = live[index];
                    if (!m_Allocator.Contains(p) || p[oldSize - 1] != t)
                        failures[t]++;
                    if (choice == 1)
                    {
                        m_Allocator.Deallocate(p);
                        live[index] = live.back();
                        live.pop_back();
                    }
                    else
                    {
                        char* q = static_cast<char*>(m_Allocator.Reallocate(p, size, 16));
                        std::memset(q, t, size);
                        live[index] = {q, size};
                    }
                }
                for (auto [p, size] : live)
                    m_Allocator.Deallocate(p);
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(std::count(failures.begin(), failures.end(), 0), kThreads);
    ExpectEmpty(m_Allocator);
}

// With one range entry, a small block of the system heap and a block large enough to be mapped on its
// own lie in different 4 GiB ranges: a realloc that moves the block there cannot record its new
// address, and the old block must survive it.
TEST(TessalyDefaultAllocatorRanges, ReallocateWhoseNewAddressCannotBeRecordedKeepsTheOldBlock)
{
    DefaultAllocator allocator("OneRange", 1);
    char* p = static_cast<char*>(allocator.Allocate(64, 16));
    ASSERT_NE(p, nullptr);
    if (!InAnotherRangeThanAMapping(p))
        GTEST_SKIP() << "the system heap's small blocks share a 4 GiB range with its mappings here";
    Fill(p, 64, 9);

    LogCapture log;
    EXPECT_EQ(allocator.Reallocate(p, size_t(64) << 20, 16), nullptr);
    EXPECT_EQ(log.Count(kRangesExhausted), 1);
    EXPECT_TRUE(allocator.Contains(p));
    EXPECT_TRUE(HasFill(p, 64, 9));
    EXPECT_EQ(allocator.GetUsedBytes(), 64u);
    EXPECT_EQ(allocator.GetAllocationCount(), 1);

    allocator.Deallocate(p);
    ExpectEmpty(allocator);
}
} // namespace tessalydefaultallocatortests
