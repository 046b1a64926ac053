#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Core/Allocator/LargeBlockLayout.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Utilities/Sanitizers.h"
#include "Runtime/Testing/LogCapture.h"

namespace dynamicheaptests
{
using Heap = DynamicHeapAllocator<LowLevelAllocator>;

constexpr size_t kMiB = 1024 * 1024;
constexpr size_t kKiB = 1024;

bool IsAligned(const void* p, size_t alignment)
{
    return reinterpret_cast<uintptr_t>(p) % alignment == 0;
}

// Pools are not exposed; the first block of a fresh pool sits 6544 bytes into its memory (after
// TLSF's control structure), which gives the pool's range.
bool InPoolOf(const void* p, const void* firstBlock, size_t poolSize)
{
    const char* memory = static_cast<const char*>(firstBlock) - 6544;
    return static_cast<const char*>(p) >= memory && static_cast<const char*>(p) < memory + poolSize;
}

void ExpectEmpty(const Heap& heap)
{
    EXPECT_EQ(heap.GetUsedBytes(), 0u);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    EXPECT_EQ(heap.GetOverheadBytes(), 0u);
    EXPECT_EQ(heap.GetAllocationCount(), 0);
}

class DynamicHeapAllocatorTest : public testing::Test
{
protected:
    Heap m_Heap{kMiB, 0, false, "TestHeap"};
};

TEST_F(DynamicHeapAllocatorTest, PoolRequestsKeepFiveSignificantBits)
{
    struct Case
    {
        size_t size;
        int alignment;
        size_t blockSize;
    };
    const Case cases[] = {
        {100, 16, 112}, // 100 rounded to the alignment; 112 already has five significant bits
        {1, 16, 24},    // TLSF's smallest block
        {33, 16, 48},   {1000, 16, 1008}, {5000, 16, 5120}, {70000, 16, 71680}, {100, 64, 128}, {3000, 1024, 3072},
    };
    for (const Case& c : cases)
    {
        void* p = m_Heap.Allocate(c.size, c.alignment);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p, c.alignment)) << c.size;
        EXPECT_EQ(m_Heap.GetPtrSize(p), c.blockSize) << c.size;
        EXPECT_EQ(m_Heap.GetUsedBytes(), c.blockSize) << c.size;
        EXPECT_EQ(m_Heap.GetReservedBytes(), kMiB);
        EXPECT_EQ(m_Heap.GetAllocationCount(), 1);
        EXPECT_TRUE(m_Heap.Contains(p));
        m_Heap.Deallocate(p);
        ExpectEmpty(m_Heap);
    }
}

TEST_F(DynamicHeapAllocatorTest, LastFreeInAPoolReturnsItsMemory)
{
    void* a = m_Heap.Allocate(100, 16);
    void* b = m_Heap.Allocate(200, 16);
    EXPECT_EQ(m_Heap.GetReservedBytes(), kMiB);
    EXPECT_TRUE(InPoolOf(b, a, kMiB));
    m_Heap.Deallocate(a);
    EXPECT_EQ(m_Heap.GetReservedBytes(), kMiB);
    EXPECT_EQ(m_Heap.GetPeakBytes(), 112u + 208u);
    m_Heap.Deallocate(b);
    ExpectEmpty(m_Heap);
    EXPECT_FALSE(m_Heap.Contains(b));
}

TEST_F(DynamicHeapAllocatorTest, RequestsFromAQuarterOfThePoolOnUseTheSystemHeap)
{
    struct Case
    {
        size_t size;
        int alignment;
    };
    const Case cases[] = {{256 * kKiB, 16}, {300 * kKiB, 16}, {kMiB - 1, 16}, {kMiB, 16}, {4 * kMiB, 64}};
    for (const Case& c : cases)
    {
        void* p = m_Heap.Allocate(c.size, c.alignment);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p, c.alignment));
        EXPECT_EQ(m_Heap.GetReservedBytes(), c.size) << "no pool created for " << c.size;
        EXPECT_EQ(m_Heap.GetUsedBytes(), c.size);
        EXPECT_EQ(m_Heap.GetOverheadBytes(), c.alignment - 1 + 8u);
        EXPECT_EQ(m_Heap.GetPtrSize(p), c.size);
        EXPECT_TRUE(m_Heap.Contains(p));
        EXPECT_FALSE(m_Heap.Contains(static_cast<char*>(p) + 16)) << "only the caller address is a large block's";
        m_Heap.Deallocate(p);
        ExpectEmpty(m_Heap);
    }
}

// Fills pool A, then pool B, and frees two neighbouring blocks of A: the front pool B is nearly
// full while A, at the back, has room for 400 KiB.
class DynamicHeapAllocatorTwoPools : public DynamicHeapAllocatorTest
{
protected:
    static constexpr size_t kBlock = 200 * kKiB;

    void SetUp() override
    {
        for (int i = 0; i < 10; ++i)
            m_Blocks.push_back(m_Heap.Allocate(kBlock, 16));
        ASSERT_EQ(m_Heap.GetReservedBytes(), 2 * kMiB);
        m_PoolA = m_Blocks[0];
        m_PoolB = m_Blocks[5];
        ASSERT_TRUE(InPoolOf(m_Blocks[4], m_PoolA, kMiB));
        ASSERT_TRUE(InPoolOf(m_Blocks[9], m_PoolB, kMiB));
        m_Heap.Deallocate(m_Blocks[1]);
        m_Heap.Deallocate(m_Blocks[2]);
        m_Blocks.erase(m_Blocks.begin() + 1, m_Blocks.begin() + 3);
    }
    void TearDown() override
    {
        for (void* p : m_Blocks)
            m_Heap.Deallocate(p);
        EXPECT_TRUE(m_Heap.CheckIntegrity());
        ExpectEmpty(m_Heap);
    }

    std::vector<void*> m_Blocks;
    void* m_PoolA = nullptr;
    void* m_PoolB = nullptr;
};

TEST_F(DynamicHeapAllocatorTwoPools, RequestsFromAQuarterOfThePoolTryOnlyTheFrontPool)
{
    void* p = m_Heap.Allocate(300 * kKiB, 16);
    m_Blocks.push_back(p);
    EXPECT_EQ(m_Heap.GetReservedBytes(), 2 * kMiB + 300 * kKiB);
    EXPECT_EQ(m_Heap.GetOverheadBytes(), 15u + 8u);
    EXPECT_FALSE(InPoolOf(p, m_PoolA, kMiB));
}

TEST_F(DynamicHeapAllocatorTwoPools, SmallerRequestsScanThePoolsAndMoveTheSuccessfulOneToTheFront)
{
    void* p = m_Heap.Allocate(kBlock, 16);
    m_Blocks.push_back(p);
    EXPECT_EQ(m_Heap.GetReservedBytes(), 2 * kMiB);
    EXPECT_TRUE(InPoolOf(p, m_PoolA, kMiB));

    // Pool B had room for this too, but A is now the front pool.
    void* q = m_Heap.Allocate(1000, 16);
    m_Blocks.push_back(q);
    EXPECT_TRUE(InPoolOf(q, m_PoolA, kMiB));
}

TEST_F(DynamicHeapAllocatorTwoPools, NewPoolWhenNoPoolHasRoom)
{
    for (int i = 0; i < 3; ++i)
        m_Blocks.push_back(m_Heap.Allocate(kBlock, 16));
    EXPECT_EQ(m_Heap.GetReservedBytes(), 3 * kMiB);
    EXPECT_EQ(m_Heap.GetOverheadBytes(), 0u);
}

TEST(DynamicHeapAllocatorLists, ThresholdSeparatesSmallAndLargePools)
{
    Heap heap(kMiB, 256, false, "Split");
    void* small = heap.Allocate(100, 16);
    EXPECT_EQ(heap.GetReservedBytes(), kMiB);
    void* large = heap.Allocate(1000, 16);
    EXPECT_EQ(heap.GetReservedBytes(), 2 * kMiB);
    void* small2 = heap.Allocate(200, 16);
    EXPECT_EQ(heap.GetReservedBytes(), 2 * kMiB);
    EXPECT_TRUE(InPoolOf(small2, small, kMiB));
    EXPECT_FALSE(InPoolOf(large, small, kMiB));
    heap.Deallocate(large);
    EXPECT_EQ(heap.GetReservedBytes(), kMiB);
    heap.Deallocate(small);
    heap.Deallocate(small2);
    ExpectEmpty(heap);
}

TEST_F(DynamicHeapAllocatorTest, LargeBlockLayoutHasMarkedPadding)
{
    const size_t size = 2 * kMiB;
    unsigned char* p = static_cast<unsigned char*>(m_Heap.Allocate(size, 64));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 64));

    uint64_t header;
    std::memcpy(&header, p - 8, sizeof(header));
    const size_t padding = LargeBlockPadding(p);
    EXPECT_EQ(header >> 1, size);
    EXPECT_EQ(header & 1, padding > 0 ? 1u : 0u);
    // glibc returns 16-aligned blocks, so a 64-aligned caller address needs 8, 24, 40 or 56 bytes.
    EXPECT_EQ(padding % 16, 8u);
    unsigned char* mallocAddress = static_cast<unsigned char*>(LargeBlockMallocAddress(p));
    EXPECT_EQ(mallocAddress + padding + 8, p);
    for (size_t i = 0; i + 4 < padding; ++i)
        EXPECT_EQ(mallocAddress[i], 0xAA) << i;
    uint32_t storedPadding;
    std::memcpy(&storedPadding, p - 12, sizeof(storedPadding));
    EXPECT_EQ(storedPadding, padding);

    std::memset(p, 0x3C, size);
    // A wrong address handed to free would abort here.
    m_Heap.Deallocate(p);
    ExpectEmpty(m_Heap);
}

TEST(DynamicHeapAllocatorLargeBlockLayout, PaddingMakesTheCallerAddressAligned)
{
    alignas(64) static unsigned char buffer[512];
    for (int alignment : {1, 4, 8, 16, 32, 64, 128})
    {
        for (size_t offset = 0; offset < 64; offset += 8)
        {
            std::memset(buffer, 0, sizeof(buffer));
            const size_t size = 100;
            ASSERT_LE(offset + LargeBlockMallocSize(size, alignment), sizeof(buffer));
            unsigned char* base = buffer + offset;
            unsigned char* caller = static_cast<unsigned char*>(LayOutLargeBlock(base, size, alignment));
            const size_t padding = static_cast<size_t>(caller - base) - 8;
            EXPECT_TRUE(IsAligned(caller, alignment)) << alignment << "/" << offset;
            EXPECT_LT(padding, static_cast<size_t>(alignment) > 1 ? static_cast<size_t>(alignment) : 1u);
            EXPECT_LE(padding + 8 + size, LargeBlockMallocSize(size, alignment));
            EXPECT_EQ(LargeBlockPadding(caller), padding);
            EXPECT_EQ(LargeBlockRequestedSize(caller), size);
            EXPECT_EQ(LargeBlockMallocAddress(caller), base);
            if (padding > 0)
            {
                EXPECT_TRUE(std::all_of(base, base + padding - 4, [](unsigned char v) { return v == 0xAA; }));
            }
        }
    }
    EXPECT_EQ(LargeBlockMallocSize(100, 16), 100u + 15u + 8u);
    EXPECT_EQ(LargeBlockMallocSize(SIZE_MAX - 10, 16), SIZE_MAX);
}

TEST_F(DynamicHeapAllocatorTest, ReallocateInPlaceWithinTheFollowingFreeSpace)
{
    char* p = static_cast<char*>(m_Heap.Allocate(1000, 16));
    std::memset(p, 0x42, 1000);
    EXPECT_EQ(m_Heap.Reallocate(p, 5000, 16), p);
    EXPECT_EQ(m_Heap.GetPtrSize(p), 5008u);
    EXPECT_EQ(m_Heap.GetUsedBytes(), 5008u);
    EXPECT_EQ(m_Heap.Reallocate(p, 100, 16), p);
    EXPECT_EQ(m_Heap.GetUsedBytes(), 112u);
    EXPECT_EQ(m_Heap.GetPeakBytes(), 5008u);
    EXPECT_EQ(m_Heap.GetAllocationCount(), 1);
    EXPECT_TRUE(std::all_of(p, p + 100, [](char v) { return v == 0x42; }));
    m_Heap.Deallocate(p);
    ExpectEmpty(m_Heap);
}

TEST_F(DynamicHeapAllocatorTest, ReallocateMovesBetweenPoolsAndSystemHeapKeepingContents)
{
    struct Case
    {
        size_t from;
        size_t to;
    };
    const Case cases[] = {
        {1000, 20000}, {1000, 2 * kMiB}, {2 * kMiB, 500}, {2 * kMiB, 3 * kMiB}, {300 * kKiB, 200 * kKiB}};
    for (const Case& c : cases)
    {
        // A neighbour keeps the pool block from growing in place.
        unsigned char* p = static_cast<unsigned char*>(m_Heap.Allocate(c.from, 16));
        void* wall = m_Heap.Allocate(64, 16);
        for (size_t i = 0; i < c.from; ++i)
            p[i] = static_cast<unsigned char>(i * 7);
        unsigned char* q = static_cast<unsigned char*>(m_Heap.Reallocate(p, c.to, 16));
        ASSERT_NE(q, nullptr);
        EXPECT_NE(q, p) << c.from << "->" << c.to;
        for (size_t i = 0; i < std::min(c.from, c.to); ++i)
            ASSERT_EQ(q[i], static_cast<unsigned char>(i * 7)) << c.from << "->" << c.to << " at " << i;
        EXPECT_FALSE(m_Heap.Contains(p) && m_Heap.GetAllocationCount() != 2);
        EXPECT_EQ(m_Heap.GetAllocationCount(), 2);
        EXPECT_GE(m_Heap.GetPtrSize(q), c.to);
        EXPECT_TRUE(m_Heap.CheckIntegrity());
        m_Heap.Deallocate(q);
        m_Heap.Deallocate(wall);
        ExpectEmpty(m_Heap);
    }
}

TEST_F(DynamicHeapAllocatorTest, ReallocateEdgeCases)
{
    void* p = m_Heap.Reallocate(nullptr, 100, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(m_Heap.GetAllocationCount(), 1);
    EXPECT_EQ(m_Heap.Reallocate(p, 0, 16), nullptr);
    ExpectEmpty(m_Heap);

    int foreign = 0;
    EXPECT_EQ(m_Heap.Reallocate(&foreign, 100, 16), nullptr);
    ExpectEmpty(m_Heap);
}

TEST_F(DynamicHeapAllocatorTest, SizeOverflowIsReportedAndFails)
{
    for (size_t size : {SIZE_MAX, SIZE_MAX - 8, SIZE_MAX - (size_t(1) << 57)})
    {
        LogCapture log;
        EXPECT_EQ(m_Heap.Allocate(size, 16), nullptr) << size;
        EXPECT_EQ(log.Count("Size overflow in allocator."), 1) << size;
        ExpectEmpty(m_Heap);
    }

    // The failed resize leaves the old block whole.
    char* p = static_cast<char*>(m_Heap.Allocate(100, 16));
    std::memset(p, 0x77, 100);
    LogCapture log;
    EXPECT_EQ(m_Heap.Reallocate(p, SIZE_MAX - 4, 16), nullptr);
    EXPECT_EQ(log.Count("Size overflow in allocator."), 1);
    EXPECT_TRUE(m_Heap.Contains(p));
    EXPECT_TRUE(std::all_of(p, p + 100, [](char v) { return v == 0x77; }));
    m_Heap.Deallocate(p);
    ExpectEmpty(m_Heap);
}

TEST_F(DynamicHeapAllocatorTest, ExhaustedSystemHeapProbesFourTimesThenFails)
{
    const size_t size = size_t(1) << 60;
    testing::internal::CaptureStdout();
    EXPECT_EQ(m_Heap.Allocate(size, 16), nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed,
              "DynamicHeapAllocator allocation probe 1 failed - Could not get memory for large allocation "
              "1152921504606846976.\n"
              "DynamicHeapAllocator allocation probe 2 failed - Could not get memory for large allocation "
              "1152921504606846976.\n"
              "DynamicHeapAllocator allocation probe 3 failed - Could not get memory for large allocation "
              "1152921504606846976.\n"
              "DynamicHeapAllocator allocation probe 4 failed - Could not get memory for large allocation "
              "1152921504606846976.\n"
              "DynamicHeapAllocator out of memory - Could not get memory for large allocation 1152921504606846976!\n");
    ExpectEmpty(m_Heap);
}

TEST_F(DynamicHeapAllocatorTest, ForeignAndNullPointers)
{
    int foreign = 0;
    void* p = m_Heap.Allocate(100, 16);
    EXPECT_TRUE(m_Heap.TryDeallocate(nullptr));
    EXPECT_FALSE(m_Heap.TryDeallocate(&foreign));
    EXPECT_FALSE(m_Heap.Contains(&foreign));
    EXPECT_FALSE(m_Heap.Contains(nullptr));
    m_Heap.Deallocate(&foreign);
    EXPECT_EQ(m_Heap.GetAllocationCount(), 1);
    m_Heap.Deallocate(nullptr);
    EXPECT_TRUE(m_Heap.TryDeallocate(p));
    ExpectEmpty(m_Heap);
}

TEST_F(DynamicHeapAllocatorTest, CheckIntegrityFindsACorruptedPool)
{
    char* p = static_cast<char*>(m_Heap.Allocate(100, 16));
    ASSERT_TRUE(m_Heap.CheckIntegrity());
    // The free remainder's size word follows p's 112 bytes; clearing its free bit breaks the lists.
    uint64_t* sizeWord = reinterpret_cast<uint64_t*>(p + 112);
    ASSERT_EQ(*sizeWord & 1, 1u);
    *sizeWord &= ~uint64_t(1);
    EXPECT_FALSE(m_Heap.CheckIntegrity());
    *sizeWord |= 1;
    EXPECT_TRUE(m_Heap.CheckIntegrity());
    m_Heap.Deallocate(p);
}

// Address space in use by this process, from /proc.
size_t AddressSpaceInUse()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    size_t kilobytes = 0;
    while (status != nullptr && std::fgets(line, sizeof(line), status) != nullptr)
    {
        if (std::sscanf(line, "VmSize: %zu kB", &kilobytes) == 1)
            break;
    }
    if (status != nullptr)
        std::fclose(status);
    return kilobytes * 1024;
}

// In a child process whose address space is capped a little above what it uses, so that only the
// system-heap requests of the heap can run short.
class DynamicHeapAllocatorShortMemory : public testing::Test
{
protected:
    void SetUp() override
    {
#if defined(TESSALY_SANITIZER_HEAP)
        GTEST_SKIP() << "sanitizers reserve the address space themselves";
#endif
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }

    static void CapAddressSpace(size_t headroom)
    {
        const rlimit limit{AddressSpaceInUse() + headroom, RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
    }
};

TEST_F(DynamicHeapAllocatorShortMemory, PoolSizeIsHalvedUntilTheSystemHeapCanServeIt)
{
    EXPECT_EXIT(
        {
            Heap heap(64 * kMiB, 0, false, "Short");
            CapAddressSpace(12 * kMiB);
            void* p = heap.Allocate(1000, 16);
            const bool halved = p != nullptr && heap.GetReservedBytes() == 8 * kMiB && heap.GetOverheadBytes() == 0;
            heap.Deallocate(p);
            std::_Exit(halved && heap.GetReservedBytes() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(DynamicHeapAllocatorShortMemory, RequestGoesToTheSystemHeapWhenNoPoolCanBeHad)
{
    // Halving stops above twice the request: 64, 32, 16 and 8 MiB all fail, 3 MiB alone fits.
    EXPECT_EXIT(
        {
            Heap heap(64 * kMiB, 0, false, "Short");
            CapAddressSpace(5 * kMiB);
            void* p = heap.Allocate(3 * kMiB, 16);
            const bool large = p != nullptr && heap.GetReservedBytes() == 3 * kMiB && heap.GetOverheadBytes() == 15 + 8;
            heap.Deallocate(p);
            std::_Exit(large && heap.GetReservedBytes() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The live set of a heap, with the pattern every block must still hold.
class ShadowHeap
{
public:
    explicit ShadowHeap(Heap& heap) : m_Heap(heap) {}

    struct Block
    {
        size_t size;
        int alignment;
        unsigned char tag;
    };

    void Fill(unsigned char* p, const Block& b)
    {
        for (size_t i = 0; i < b.size; ++i)
            p[i] = static_cast<unsigned char>(b.tag + i * 13);
    }
    ::testing::AssertionResult Intact(const unsigned char* p, const Block& b, size_t length) const
    {
        for (size_t i = 0; i < length; ++i)
        {
            if (p[i] != static_cast<unsigned char>(b.tag + i * 13))
                return ::testing::AssertionFailure() << "byte " << i << " of a " << b.size << "-byte block changed";
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Matches() const
    {
        size_t used = 0;
        for (const auto& [p, b] : m_Live)
        {
            if (!m_Heap.Contains(p))
                return ::testing::AssertionFailure() << "a live block is not contained";
            if (m_Heap.GetPtrSize(p) < b.size)
                return ::testing::AssertionFailure() << "block smaller than requested";
            used += m_Heap.GetPtrSize(p);
        }
        if (used != m_Heap.GetUsedBytes())
            return ::testing::AssertionFailure() << "used " << m_Heap.GetUsedBytes() << " expected " << used;
        if (static_cast<size_t>(m_Heap.GetAllocationCount()) != m_Live.size())
            return ::testing::AssertionFailure()
                   << "count " << m_Heap.GetAllocationCount() << " expected " << m_Live.size();
        if (m_Heap.GetPeakBytes() < used || m_Heap.GetReservedBytes() < used)
            return ::testing::AssertionFailure() << "peak or reserved below used";
        if (!m_Heap.CheckIntegrity())
            return ::testing::AssertionFailure() << "integrity check failed";
        return ::testing::AssertionSuccess();
    }

    Heap& m_Heap;
    std::map<unsigned char*, Block> m_Live;
};

struct RandomRunParams
{
    size_t poolSize;
    size_t smallSizeThreshold;
    bool useLocking;
};

class DynamicHeapAllocatorRandom : public testing::TestWithParam<RandomRunParams>
{
};

TEST_P(DynamicHeapAllocatorRandom, LongSequenceMatchesShadowModelAndEndsEmpty)
{
    const RandomRunParams params = GetParam();
    Heap heap(params.poolSize, params.smallSizeThreshold, params.useLocking, "Random");
    ShadowHeap shadow(heap);
    std::mt19937_64 random(0x7E55A1);
    const int alignments[] = {1, 4, 8, 16, 16, 16, 32, 64, 256, 4096};
    unsigned char tag = 0;

    auto randomSize = [&]() -> size_t
    {
        const unsigned roll = random() % 100;
        if (roll < 60)
            return 1 + random() % 256;
        if (roll < 90)
            return 1 + random() % 8192;
        if (roll < 98)
            return 1 + random() % (params.poolSize / 3);
        return params.poolSize / 4 + random() % (params.poolSize * 2);
    };

    for (int step = 0; step < 30000; ++step)
    {
        const unsigned op = random() % 100;
        if (op < 45 || shadow.m_Live.empty())
        {
            const ShadowHeap::Block b{randomSize(), alignments[random() % 10], tag++};
            unsigned char* p = static_cast<unsigned char*>(heap.Allocate(b.size, b.alignment));
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(IsAligned(p, b.alignment));
            ASSERT_EQ(shadow.m_Live.count(p), 0u) << "address handed out twice";
            shadow.Fill(p, b);
            shadow.m_Live[p] = b;
        }
        else
        {
            auto it = shadow.m_Live.begin();
            std::advance(it, random() % shadow.m_Live.size());
            unsigned char* p = it->first;
            const ShadowHeap::Block old = it->second;
            ASSERT_TRUE(shadow.Intact(p, old, old.size)) << "step " << step;
            if (op < 80)
            {
                heap.Deallocate(p);
                shadow.m_Live.erase(it);
            }
            else
            {
                const ShadowHeap::Block b{randomSize(), old.alignment, tag++};
                unsigned char* q = static_cast<unsigned char*>(heap.Reallocate(p, b.size, b.alignment));
                ASSERT_NE(q, nullptr);
                ASSERT_TRUE(IsAligned(q, b.alignment));
                ASSERT_TRUE(shadow.Intact(q, old, std::min(old.size, b.size))) << "step " << step;
                shadow.m_Live.erase(it);
                ASSERT_EQ(shadow.m_Live.count(q), 0u) << "address handed out twice";
                shadow.Fill(q, b);
                shadow.m_Live[q] = b;
            }
        }
        if (step % 3000 == 0)
        {
            ASSERT_TRUE(shadow.Matches()) << "step " << step;
        }
    }
    ASSERT_TRUE(shadow.Matches());
    EXPECT_GT(heap.GetPeakBytes(), 0u);

    for (const auto& [p, b] : shadow.m_Live)
    {
        ASSERT_TRUE(shadow.Intact(p, b, b.size));
        heap.Deallocate(p);
    }
    shadow.m_Live.clear();
    ASSERT_TRUE(shadow.Matches());
    ExpectEmpty(heap);
}

INSTANTIATE_TEST_SUITE_P(DynamicHeapAllocator, DynamicHeapAllocatorRandom,
                         testing::Values(RandomRunParams{kMiB, 0, false}, RandomRunParams{256 * kKiB, 512, true},
                                         RandomRunParams{64 * kKiB, 128, false}));

TEST(DynamicHeapAllocatorThreads, LockedHeapSharedByThreadsEndsEmptyAndSound)
{
    Heap heap(256 * kKiB, 0, true, "Shared");
    constexpr int kThreads = 6;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&heap, &failures, t]
            {
                std::mt19937 random(100 + t);
                std::vector<std::pair<unsigned char*, size_t>> live;
                for (int step = 0; step < 20000; ++step)
                {
                    if (live.empty() || random() % 100 < 55)
                    {
                        const size_t size = random() % 50 == 0 ? 70000 + random() % 200000 : 1 + random() % 2000;
                        unsigned char* p = static_cast<unsigned char*>(heap.Allocate(size, 16));
                        if (p == nullptr)
                        {
                            failures[t]++;
                            continue;
                        }
                        std::memset(p, t + 1, size);
                        live.emplace_back(p, size);
                    }
                    else
                    {
                        const size_t index = random() % live.size();
                        auto [p, size] = live[index];
                        if (!heap.Contains(p) || heap.GetPtrSize(p) < size || p[0] != t + 1 || p[size - 1] != t + 1)
                            failures[t]++;
                        if (random() % 4 == 0)
                        {
                            const size_t newSize = 1 + random() % 4000;
                            unsigned char* q = static_cast<unsigned char*>(heap.Reallocate(p, newSize, 16));
                            if (q == nullptr || q[0] != t + 1)
                            {
                                failures[t]++;
                                continue;
                            }
                            std::memset(q, t + 1, newSize);
                            live[index] = {q, newSize};
                        }
                        else
                        {
                            heap.Deallocate(p);
                            live[index] = live.back();
                            live.pop_back();
                        }
                    }
                }
                for (auto [p, size] : live)
                    heap.Deallocate(p);
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
    EXPECT_TRUE(heap.CheckIntegrity());
    ExpectEmpty(heap);
}
} // namespace dynamicheaptests
