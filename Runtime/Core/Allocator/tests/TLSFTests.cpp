#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Allocator/TLSF.h"

namespace tlsftests
{
constexpr size_t kOverhead = 6552;

struct WalkedBlock
{
    uintptr_t address;
    size_t size;
    bool used;
};

std::vector<WalkedBlock> Walk(tlsf_t tlsf)
{
    std::vector<WalkedBlock> blocks;
    tlsf_walk_pool(
        tlsf,
        [](void* ptr, size_t size, int used, void* user) {
            static_cast<std::vector<WalkedBlock>*>(user)->push_back(
                {reinterpret_cast<uintptr_t>(ptr), size, used != 0});
        },
        &blocks);
    return blocks;
}

// The physical layout must tile the usable bytes exactly, with no two free blocks side by side.
void ExpectSoundLayout(tlsf_t tlsf, size_t usable)
{
    const std::vector<WalkedBlock> blocks = Walk(tlsf);
    ASSERT_FALSE(blocks.empty());
    size_t covered = 0;
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        covered += blocks[i].size + 8;
        EXPECT_EQ(blocks[i].size % 8, 0u);
        EXPECT_GE(blocks[i].size, 24u);
        if (i > 0)
        {
            EXPECT_EQ(blocks[i].address, blocks[i - 1].address + blocks[i - 1].size + 8);
            EXPECT_FALSE(!blocks[i].used && !blocks[i - 1].used) << "uncoalesced free neighbours at " << i;
        }
    }
    EXPECT_EQ(covered, usable + 8);
    EXPECT_EQ(tlsf_check(tlsf), 0);
}

class TLSFPool : public testing::Test
{
protected:
    static constexpr size_t kPoolBytes = 256 * 1024;
    static constexpr size_t kUsable = kPoolBytes - kOverhead;

    void SetUp() override
    {
        m_Memory = std::aligned_alloc(4096, kPoolBytes);
        m_Pool = tlsf_create(m_Memory, kPoolBytes);
        ASSERT_NE(m_Pool, nullptr);
    }
    void TearDown() override
    {
        tlsf_destroy(m_Pool);
        std::free(m_Memory);
    }

    void* m_Memory = nullptr;
    tlsf_t m_Pool = nullptr;
};

TEST(TLSFCreate, UsableSizeIsBytesMinusControlRoundedDownToEight)
{
    struct Case
    {
        size_t bytes;
        size_t usable;
    };
    const Case cases[] = {{6576, 24},
                          {6583, 24},
                          {6584, 32},
                          {kOverhead + 1000, 1000},
                          {kOverhead + 1007, 1000},
                          {1 << 20, (1 << 20) - kOverhead}};
    for (const Case& c : cases)
    {
        void* memory = std::aligned_alloc(16, (c.bytes + 15) & ~size_t(15));
        tlsf_t pool = tlsf_create(memory, c.bytes);
        ASSERT_EQ(pool, memory) << c.bytes;
        const std::vector<WalkedBlock> blocks = Walk(pool);
        ASSERT_EQ(blocks.size(), 1u) << c.bytes;
        EXPECT_EQ(blocks[0].size, c.usable) << c.bytes;
        EXPECT_FALSE(blocks[0].used);
        EXPECT_EQ(tlsf_check(pool), 0);
        std::free(memory);
    }
}

TEST(TLSFCreate, TooSmallPoolFailsNaming6576)
{
    alignas(16) static unsigned char memory[6576];
    for (size_t bytes : {size_t(0), size_t(24), kOverhead, size_t(6575)})
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(tlsf_create(memory, bytes), nullptr) << bytes;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "tlsf_create: Pool size must be at least 6576 bytes.\n");
    }
}

// A 4 GiB free block would fall past the last size class, so the largest pool holds just under it.
TEST(TLSFCreate, PoolLimitIsJustUnderFourGiB)
{
    const size_t fourGiB = size_t(1) << 32;
    const size_t mapped = fourGiB + kOverhead + 4096;
    void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);

    testing::internal::CaptureStdout();
    EXPECT_EQ(tlsf_create(memory, fourGiB + kOverhead), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "tlsf_create: Pool size must be at least 6576 bytes.\n");

    tlsf_t pool = tlsf_create(memory, fourGiB + kOverhead - 1);
    ASSERT_NE(pool, nullptr);
    const std::vector<WalkedBlock> blocks = Walk(pool);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, fourGiB - 8);
    EXPECT_EQ(tlsf_check(pool), 0);

    void* half = tlsf_memalign(pool, 8, size_t(1) << 31);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(tlsf_memalign(pool, 8, fourGiB - 8), nullptr);
    EXPECT_EQ(tlsf_memalign(pool, 8, fourGiB), nullptr);
    EXPECT_EQ(tlsf_check(pool), 0);
    tlsf_free(pool, half);
    EXPECT_EQ(Walk(pool).size(), 1u);
    EXPECT_EQ(tlsf_check(pool), 0);
    munmap(memory, mapped);
}

TEST_F(TLSFPool, RequestsAreRoundedToEightWithMinimum24)
{
    struct Case
    {
        size_t request;
        size_t blockSize;
    };
    const Case cases[] = {{1, 24}, {24, 24}, {25, 32}, {100, 104}, {256, 256}, {1001, 1008}};
    for (const Case& c : cases)
    {
        void* p = tlsf_memalign(m_Pool, 8, c.request);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(tlsf_block_size(p), c.blockSize) << c.request;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
        tlsf_free(m_Pool, p);
    }
    EXPECT_EQ(tlsf_block_size(nullptr), 0u);
}

TEST_F(TLSFPool, FirstBlockOfFreshPoolFor100BytesIs104)
{
    void* p = tlsf_memalign(m_Pool, 8, 100);
    EXPECT_EQ(p, static_cast<char*>(m_Memory) + 6544);
    EXPECT_EQ(tlsf_block_size(p), 104u);
    const std::vector<WalkedBlock> blocks = Walk(m_Pool);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_TRUE(blocks[0].used);
    EXPECT_EQ(blocks[1].size, kUsable - 104 - 8);
    ExpectSoundLayout(m_Pool, kUsable);
}

TEST_F(TLSFPool, RequestsThatNoPoolCanHoldFail)
{
    EXPECT_EQ(tlsf_memalign(m_Pool, 8, 0), nullptr);
    EXPECT_EQ(tlsf_memalign(m_Pool, 8, kUsable + 1), nullptr);
    EXPECT_EQ(tlsf_memalign(m_Pool, 8, size_t(1) << 32), nullptr);
    EXPECT_EQ(tlsf_memalign(m_Pool, 8, SIZE_MAX), nullptr);
    EXPECT_EQ(tlsf_memalign(m_Pool, 64, (size_t(1) << 32) - 1), nullptr);
    ExpectSoundLayout(m_Pool, kUsable);
}

TEST_F(TLSFPool, FreedNeighboursCoalesceInAnyOrder)
{
    const int orders[][3] = {{0, 1, 2}, {1, 0, 2}, {0, 2, 1}, {2, 0, 1}, {1, 2, 0}, {2, 1, 0}};
    for (const auto& order : orders)
    {
        void* blocks[4];
        for (void*& b : blocks)
            b = tlsf_memalign(m_Pool, 8, 200);
        tlsf_free(m_Pool, blocks[order[0]]);
        tlsf_free(m_Pool, blocks[order[1]]);
        if (std::abs(order[0] - order[1]) == 1)
        {
            const std::vector<WalkedBlock> walked = Walk(m_Pool);
            const uintptr_t first = reinterpret_cast<uintptr_t>(blocks[std::min(order[0], order[1])]);
            auto it =
                std::find_if(walked.begin(), walked.end(), [&](const WalkedBlock& b) { return b.address == first; });
            ASSERT_NE(it, walked.end());
            EXPECT_FALSE(it->used);
            EXPECT_EQ(it->size, 200u + 200u + 8u);
        }
        ExpectSoundLayout(m_Pool, kUsable);
        tlsf_free(m_Pool, blocks[order[2]]);
        tlsf_free(m_Pool, blocks[3]);
        ASSERT_EQ(Walk(m_Pool).size(), 1u);
    }
}

TEST_F(TLSFPool, FreeingNullDoesNothing)
{
    tlsf_free(m_Pool, nullptr);
    ExpectSoundLayout(m_Pool, kUsable);
}

// The pool memory is placed at an offset from a 4096-aligned address so that the first payload
// sits at chosen distances from the alignment.
TEST(TLSFAlignment, AlignedRequestsLeaveTheGapAsAFreeBlock)
{
    struct Case
    {
        size_t memoryOffset;
        size_t alignment;
        size_t expectedGap;
    };
    // The fresh pool's first payload is at memory + 6544 (16 mod 64).
    const Case cases[] = {
        {0, 16, 0},
        {8, 16, 40},  // payload 8 past a 16 boundary: 8 bytes is too small a gap, skip to 40
        {0, 64, 48},  // gap of 48 becomes a free block of 40
        {32, 64, 80}, // gap of 16 too small: next aligned address
        {16, 64, 32}, // gap of exactly 32 is kept
        {24, 64, 88}, // gap of 24 too small
        {0, 4096, 4096 - 6544 % 4096},
    };
    for (const Case& c : cases)
    {
        const size_t bytes = 64 * 1024;
        char* base = static_cast<char*>(std::aligned_alloc(4096, bytes + 4096));
        char* memory = base + c.memoryOffset;
        tlsf_t pool = tlsf_create(memory, bytes);
        ASSERT_NE(pool, nullptr);
        const uintptr_t firstPayload = reinterpret_cast<uintptr_t>(memory + 6544);

        void* p = tlsf_memalign(pool, c.alignment, 100);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.alignment, 0u) << c.memoryOffset << "/" << c.alignment;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) - firstPayload, c.expectedGap) << c.memoryOffset << "/" << c.alignment;
        EXPECT_EQ(tlsf_block_size(p), 104u);

        const std::vector<WalkedBlock> blocks = Walk(pool);
        if (c.expectedGap > 0)
        {
            ASSERT_GE(blocks.size(), 2u);
            EXPECT_FALSE(blocks[0].used);
            EXPECT_EQ(blocks[0].size, c.expectedGap - 8);
        }
        ExpectSoundLayout(pool, ((bytes - kOverhead) & ~size_t(7)));
        tlsf_free(pool, p);
        EXPECT_EQ(Walk(pool).size(), 1u);
        std::free(base);
    }
}

TEST_F(TLSFPool, ReallocGrowsAndShrinksInPlaceWhenTheFollowingSpaceIsFree)
{
    char* p = static_cast<char*>(tlsf_memalign(m_Pool, 8, 100));
    std::memset(p, 0x5C, 100);
    EXPECT_EQ(tlsf_realloc(m_Pool, p, 8, 5000), p);
    EXPECT_EQ(tlsf_block_size(p), 5000u);
    EXPECT_EQ(tlsf_realloc(m_Pool, p, 16, 40), p);
    EXPECT_EQ(tlsf_block_size(p), 40u);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(static_cast<unsigned char>(p[i]), 0x5C);
    ExpectSoundLayout(m_Pool, kUsable);
    tlsf_free(m_Pool, p);
    EXPECT_EQ(Walk(m_Pool).size(), 1u);
}

TEST_F(TLSFPool, ReallocMovesWhenBlockedOrMisaligned)
{
    char* p = static_cast<char*>(tlsf_memalign(m_Pool, 8, 100));
    void* wall = tlsf_memalign(m_Pool, 8, 100);
    for (int i = 0; i < 100; ++i)
        p[i] = static_cast<char>(i);

    char* grown = static_cast<char*>(tlsf_realloc(m_Pool, p, 8, 1000));
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, p);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(grown[i], static_cast<char>(i));
    ExpectSoundLayout(m_Pool, kUsable);

    // The pool's memory is 4096-aligned, so this block's payload is not 4096-aligned.
    ASSERT_NE(reinterpret_cast<uintptr_t>(grown) % 4096, 0u);
    char* aligned = static_cast<char*>(tlsf_realloc(m_Pool, grown, 4096, 1000));
    ASSERT_NE(aligned, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 4096, 0u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(aligned[i], static_cast<char>(i));
    ExpectSoundLayout(m_Pool, kUsable);

    tlsf_free(m_Pool, aligned);
    tlsf_free(m_Pool, wall);
    EXPECT_EQ(Walk(m_Pool).size(), 1u);
}

TEST_F(TLSFPool, ReallocEdgeCases)
{
    void* p = tlsf_realloc(m_Pool, nullptr, 8, 64);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(tlsf_block_size(p), 64u);
    std::memset(p, 0x11, 64);

    // No room, or a size beyond any pool: null, and the block stays as it was.
    for (size_t size : {kUsable * 2, size_t(1) << 32, SIZE_MAX})
    {
        EXPECT_EQ(tlsf_realloc(m_Pool, p, 8, size), nullptr) << size;
        EXPECT_EQ(tlsf_block_size(p), 64u);
        EXPECT_EQ(static_cast<unsigned char*>(p)[63], 0x11);
    }
    ExpectSoundLayout(m_Pool, kUsable);

    EXPECT_EQ(tlsf_realloc(m_Pool, p, 8, 0), nullptr);
    EXPECT_EQ(Walk(m_Pool).size(), 1u);
}

TEST_F(TLSFPool, CheckCountsCorruptedFreeBlocks)
{
    void* a = tlsf_memalign(m_Pool, 8, 200);
    void* b = tlsf_memalign(m_Pool, 8, 200);
    void* c = tlsf_memalign(m_Pool, 8, 200);
    tlsf_free(m_Pool, b);
    ASSERT_EQ(tlsf_check(m_Pool), 0);

    // The freed block's size word sits right before its payload; clearing the free bit makes a
    // listed block look used.
    uint64_t* sizeWord = reinterpret_cast<uint64_t*>(static_cast<char*>(b) - 8);
    const uint64_t saved = *sizeWord;
    *sizeWord &= ~uint64_t(1);
    EXPECT_GT(tlsf_check(m_Pool), 0);
    *sizeWord = saved + 64;
    EXPECT_GT(tlsf_check(m_Pool), 0);
    *sizeWord = saved;
    EXPECT_EQ(tlsf_check(m_Pool), 0);

    tlsf_free(m_Pool, a);
    tlsf_free(m_Pool, c);
}

TEST_F(TLSFPool, DefaultWalkerPrintsEveryBlock)
{
    void* p = tlsf_memalign(m_Pool, 8, 100);
    testing::internal::CaptureStdout();
    tlsf_walk_pool(m_Pool, nullptr, nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();

    char expectedUsed[128];
    std::snprintf(expectedUsed, sizeof(expectedUsed), "\t%p used size: 68 (%p)\n", p,
                  static_cast<void*>(static_cast<char*>(p) - 16));
    EXPECT_EQ(printed.find(expectedUsed), 0u) << printed;
    char expectedFree[64];
    std::snprintf(expectedFree, sizeof(expectedFree), " free size: %x (", static_cast<unsigned>(kUsable - 112));
    EXPECT_NE(printed.find(expectedFree), std::string::npos) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2);
    tlsf_free(m_Pool, p);
}

TEST_F(TLSFPool, RandomOperationsKeepThePoolSound)
{
    struct Live
    {
        unsigned char* p;
        size_t size;
        unsigned char tag;
    };
    std::mt19937 random(1105);
    std::vector<Live> live;
    const size_t alignments[] = {8, 16, 32, 64, 256, 4096};
    unsigned char nextTag = 1;
    auto fill = [](const Live& b) { std::memset(b.p, b.tag, b.size); };
    auto intact = [](const Live& b)
    { return std::all_of(b.p, b.p + b.size, [&](unsigned char v) { return v == b.tag; }); };

    for (int step = 0; step < 20000; ++step)
    {
        const int op = static_cast<int>(random() % 10);
        if (op < 5 || live.empty())
        {
            const size_t size = random() % 4 == 0 ? 1 + random() % 8000 : 1 + random() % 300;
            const size_t align = alignments[random() % 6];
            unsigned char* p = static_cast<unsigned char*>(tlsf_memalign(m_Pool, align, size));
            if (p == nullptr)
                continue;
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u);
            ASSERT_GE(tlsf_block_size(p), size);
            live.push_back({p, size, nextTag++});
            fill(live.back());
        }
        else if (op < 8)
        {
            const size_t index = random() % live.size();
            ASSERT_TRUE(intact(live[index])) << step;
            tlsf_free(m_Pool, live[index].p);
            live[index] = live.back();
            live.pop_back();
        }
        else
        {
            Live& b = live[random() % live.size()];
            ASSERT_TRUE(intact(b)) << step;
            const size_t size = 1 + random() % 6000;
            const size_t align = alignments[random() % 4];
            unsigned char* p = static_cast<unsigned char*>(tlsf_realloc(m_Pool, b.p, align, size));
            if (p == nullptr)
                continue;
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u);
            ASSERT_GE(tlsf_block_size(p), size);
            const Live kept{p, std::min(size, b.size), b.tag};
            ASSERT_TRUE(intact(kept)) << step;
            b = {p, size, nextTag++};
            fill(b);
        }
        if (step % 1000 == 0)
            ExpectSoundLayout(m_Pool, kUsable);
    }
    ExpectSoundLayout(m_Pool, kUsable);
    for (const Live& b : live)
    {
        ASSERT_TRUE(intact(b));
        tlsf_free(m_Pool, b.p);
    }
    const std::vector<WalkedBlock> blocks = Walk(m_Pool);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, kUsable);
    EXPECT_EQ(tlsf_check(m_Pool), 0);
}
} // namespace tlsftests
