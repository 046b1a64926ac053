#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"
#include "Runtime/Testing/LogCapture.h"

namespace threadsafelinearallocatortests
{
constexpr int kBlockSize = 256 * 1024;
constexpr int kMaxBlocks = 64;
constexpr const char* kInvalidPointer = "Invalid memory pointer was detected in ThreadsafeLinearAllocator::Deallocate!";
constexpr const char* kOldAllocations =
    "Internal: JobTempAlloc has allocations that are more than 4 frames old - this is not allowed and likely a leak";
constexpr const char* kRemainingAllocations =
    "Internal: There are remaining Allocations on the JobTempAlloc. This is a leak, and will impact performance";

BaseAllocator* Overflow()
{
    return AllocatorRegistryInstance().GetAllocator(kMemTempOverflow);
}

bool IsAligned(const void* p, int alignment)
{
    return reinterpret_cast<uintptr_t>(p) % static_cast<uintptr_t>(alignment) == 0;
}

class ThreadsafeLinearAllocatorTest : public testing::Test
{
protected:
    ThreadsafeLinearAllocator m_Allocator{kBlockSize, kMaxBlocks, "ALLOC_TEMP_JOB"};
};
} // namespace threadsafelinearallocatortests

using threadsafelinearallocatortests::ThreadsafeLinearAllocatorTest;

TEST_F(ThreadsafeLinearAllocatorTest, RequestsReachingTheBlockSizeGoToTempOverflow)
{
    struct Case
    {
        size_t size;
        bool overflows;
    };
    const Case cases[] = {{262112, false}, {262113, true}, {1024 * 1024, true}};
    BaseAllocator* overflow = threadsafelinearallocatortests::Overflow();
    for (const Case& c : cases)
    {
        const int overflowCount = overflow->GetAllocationCount();
        void* p = m_Allocator.Allocate(c.size, 16);
        ASSERT_NE(p, nullptr) << c.size;
        std::memset(p, 0x5A, c.size);
        EXPECT_TRUE(threadsafelinearallocatortests::IsAligned(p, 16));
        EXPECT_EQ(overflow->GetAllocationCount(), overflowCount + (c.overflows ? 1 : 0)) << c.size;
        EXPECT_EQ(m_Allocator.GetPtrSize(p), c.size);
        m_Allocator.Deallocate(p);
        EXPECT_EQ(overflow->GetAllocationCount(), overflowCount) << c.size;
    }
}

TEST_F(ThreadsafeLinearAllocatorTest, HonoursAlignments)
{
    for (int alignment : {16, 32, 48, 64, 4096})
    {
        void* p = m_Allocator.Allocate(24, alignment);
        ASSERT_NE(p, nullptr) << alignment;
        EXPECT_TRUE(threadsafelinearallocatortests::IsAligned(p, alignment)) << alignment;
        EXPECT_EQ(m_Allocator.GetPtrSize(p), 24u);
        EXPECT_TRUE(m_Allocator.Contains(p));
        m_Allocator.Deallocate(p);
    }
    EXPECT_EQ(m_Allocator.Allocate(24, 8 * 1024 * 1024), nullptr) << "padding that the header cannot record";
}

TEST_F(ThreadsafeLinearAllocatorTest, WarnsOnceAboutAllocationsFourFramesOld)
{
    LogCapture capture;
    void* early = m_Allocator.Allocate(32, 16);
    m_Allocator.FrameMaintenance(false);
    m_Allocator.FrameMaintenance(false);
    m_Allocator.Deallocate(early);
    EXPECT_EQ(capture.Count(threadsafelinearallocatortests::kOldAllocations), 0);

    void* leaked = m_Allocator.Allocate(32, 16);
    for (int frame = 1; frame <= 8; frame++)
    {
        m_Allocator.FrameMaintenance(false);
        EXPECT_EQ(capture.Count(threadsafelinearallocatortests::kOldAllocations), frame < 4 ? 0 : 1) << frame;
    }
    m_Allocator.Deallocate(leaked);
    const std::vector<LogCapture::Entry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, threadsafelinearallocatortests::kOldAllocations);
    EXPECT_EQ(entries[0].logType, 2);
}

TEST_F(ThreadsafeLinearAllocatorTest, ShutDownWarnsOnceAboutRemainingAllocations)
{
    LogCapture capture;
    void* first = m_Allocator.Allocate(200 * 1024, 16);
    void* second = m_Allocator.Allocate(200 * 1024, 16);
    ASSERT_EQ(m_Allocator.GetReservedBytes(), 2u * threadsafelinearallocatortests::kBlockSize);
    m_Allocator.FrameMaintenance(true);
    EXPECT_EQ(capture.Count(threadsafelinearallocatortests::kRemainingAllocations), 1);
    m_Allocator.Deallocate(first);
    m_Allocator.Deallocate(second);
    m_Allocator.FrameMaintenance(true);
    EXPECT_EQ(capture.Count(threadsafelinearallocatortests::kRemainingAllocations), 1);
}

TEST_F(ThreadsafeLinearAllocatorTest, InvalidFreesAreReportedAndChangeNothing)
{
    LogCapture capture;
    void* kept = m_Allocator.Allocate(64, 16);
    void* freed = m_Allocator.Allocate(64, 16);
    m_Allocator.Deallocate(freed);
    alignas(16) unsigned char foreign[64] = {};
    EXPECT_FALSE(m_Allocator.Contains(foreign + 32));

    for (void* p : {freed, static_cast<void*>(foreign + 32), static_cast<void*>(foreign + 33)})
        m_Allocator.Deallocate(p);
    EXPECT_EQ(capture.Count(threadsafelinearallocatortests::kInvalidPointer), 3);
    EXPECT_GT(m_Allocator.GetUsedBytes(), 0u) << "the block of the live allocation must stay busy";
    m_Allocator.Deallocate(kept);
    EXPECT_EQ(m_Allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(capture.Count(threadsafelinearallocatortests::kInvalidPointer), 3);
}

TEST_F(ThreadsafeLinearAllocatorTest, BusyBlocksOverflowUntilOneEmpties)
{
    // Reserved before counting: under the debug allocator the vector's buffer would count as overflow.
    std::vector<void*> blockAllocations;
    blockAllocations.reserve(threadsafelinearallocatortests::kMaxBlocks);
    BaseAllocator* overflow = threadsafelinearallocatortests::Overflow();
    const int overflowCount = overflow->GetAllocationCount();
    for (int i = 0; i < threadsafelinearallocatortests::kMaxBlocks; i++)
        blockAllocations.push_back(m_Allocator.Allocate(200 * 1024, 16));
    EXPECT_EQ(overflow->GetAllocationCount(), overflowCount);
    const size_t reserved = m_Allocator.GetReservedBytes();
    EXPECT_EQ(reserved,
              size_t(threadsafelinearallocatortests::kMaxBlocks) * threadsafelinearallocatortests::kBlockSize);

    void* spilled = m_Allocator.Allocate(200 * 1024, 16);
    EXPECT_EQ(overflow->GetAllocationCount(), overflowCount + 1);
    void* small = m_Allocator.Allocate(16, 16);
    EXPECT_EQ(overflow->GetAllocationCount(), overflowCount + 2) << "no block is current until one empties";

    m_Allocator.Deallocate(blockAllocations[10]);
    void* reused = m_Allocator.Allocate(200 * 1024, 16);
    EXPECT_EQ(reused, blockAllocations[10]);
    EXPECT_EQ(m_Allocator.GetReservedBytes(), reserved);
    blockAllocations[10] = reused;

    m_Allocator.Deallocate(spilled);
    m_Allocator.Deallocate(small);
    for (void* p : blockAllocations)
        m_Allocator.Deallocate(p);
    EXPECT_EQ(overflow->GetAllocationCount(), overflowCount);
    EXPECT_EQ(m_Allocator.GetUsedBytes(), 0u);
}

TEST_F(ThreadsafeLinearAllocatorTest, ReallocateKeepsThePointerWhileItFits)
{
    char* p = static_cast<char*>(m_Allocator.Allocate(100, 16));
    for (int i = 0; i < 100; i++)
        p[i] = static_cast<char>(i);
    EXPECT_EQ(m_Allocator.Reallocate(p, 50, 16), p);
    EXPECT_EQ(m_Allocator.Reallocate(p, 100, 16), p);

    char* grown = static_cast<char*>(m_Allocator.Reallocate(p, 300, 16));
    ASSERT_NE(grown, p);
    for (int i = 0; i < 100; i++)
        ASSERT_EQ(grown[i], static_cast<char>(i));
    EXPECT_EQ(m_Allocator.GetPtrSize(grown), 300u);

    void* aligned = m_Allocator.Reallocate(grown, 100, 4096);
    EXPECT_TRUE(threadsafelinearallocatortests::IsAligned(aligned, 4096));
    EXPECT_EQ(static_cast<char*>(aligned)[99], static_cast<char>(99));
    m_Allocator.Deallocate(aligned);
    EXPECT_EQ(m_Allocator.GetUsedBytes(), 0u);
}

TEST(ThreadsafeLinearAllocator, BlocksLargerThanTheHeaderCanAddressStayValid)
{
    LogCapture capture;
    ThreadsafeLinearAllocator allocator(16 * 1024 * 1024, 2, "ALLOC_TEMP_JOB");
    void* large = allocator.Allocate(9 * 1024 * 1024, 16);
    void* beyond = allocator.Allocate(1024 * 1024, 16);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(beyond, nullptr);
    allocator.Deallocate(beyond);
    allocator.Deallocate(large);
    EXPECT_EQ(capture.Count(threadsafelinearallocatortests::kInvalidPointer), 0);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
}

TEST(ThreadsafeLinearAllocator, BlockCountIsLimitedToWhatTheHeaderCanIndex)
{
    LogCapture capture;
    std::vector<void*> pointers;
    pointers.reserve(300);
    BaseAllocator* overflow = threadsafelinearallocatortests::Overflow();
    const int overflowCount = overflow->GetAllocationCount();
    ThreadsafeLinearAllocator allocator(1024, 300, "ALLOC_TEMP_JOB");
    for (int i = 0; i < 300; i++)
        pointers.push_back(allocator.Allocate(900, 16));
    EXPECT_EQ(allocator.GetReservedBytes(), 256u * 1024);
    EXPECT_EQ(overflow->GetAllocationCount(), overflowCount + 300 - 256);
    for (void* p : pointers)
        allocator.Deallocate(p);
    EXPECT_EQ(capture.Count(threadsafelinearallocatortests::kInvalidPointer), 0);
    EXPECT_EQ(overflow->GetAllocationCount(), overflowCount);
}

TEST(ThreadsafeLinearAllocator, ConcurrentAllocationsNeverOverlap)
{
    constexpr int kThreads = 8;
    constexpr int kIterations = 20000;
    constexpr int kLive = 16;
    LogCapture capture;
    // Small blocks so that threads keep switching, recycling and overflowing.
    ThreadsafeLinearAllocator allocator(64 * 1024, 8, "ALLOC_TEMP_JOB");

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
    {
        threads.emplace_back(
            [&allocator, t]
            {
                struct Live
                {
                    unsigned char* p = nullptr;
                    size_t size = 0;
                    unsigned char pattern = 0;
                };
                Live live[kLive];
                uint32_t random = 0x9E3779B9u * static_cast<uint32_t>(t + 1);
                for (int i = 0; i < kIterations; i++)
                {
                    Live& slot = live[i % kLive];
                    if (slot.p != nullptr)
                    {
                        const bool intact =
                            std::all_of(slot.p, slot.p + slot.size, [&](unsigned char b) { return b == slot.pattern; });
                        ASSERT_TRUE(intact) << "thread " << t << " iteration " << i;
                        allocator.Deallocate(slot.p);
                    }
                    random = random * 1664525u + 1013904223u;
                    slot.size = (random >> 8) % 64 == 0 ? 70 * 1024 : 1 + (random >> 8) % 3000;
                    slot.pattern = static_cast<unsigned char>(t * 31 + i);
                    slot.p = static_cast<unsigned char*>(allocator.Allocate(slot.size, 16));
                    ASSERT_NE(slot.p, nullptr);
                    std::memset(slot.p, slot.pattern, slot.size);
                }
                for (Live& slot : live)
                    allocator.Deallocate(slot.p);
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(capture.Count(threadsafelinearallocatortests::kInvalidPointer), 0);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
}
