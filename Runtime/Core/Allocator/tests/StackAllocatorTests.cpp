#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Allocator/TLSAllocator.h"
#include "Runtime/Testing/LogCapture.h"

namespace stackallocatortests
{
constexpr size_t kBlockSize = 64 * 1024;

BaseAllocator* Overflow()
{
    return AllocatorRegistryInstance().GetAllocator(kMemTempOverflow);
}

// The memory manager's way of giving a thread its stack: ThreadCleanup frees the object under Manager.
StackAllocator* NewThreadStack(size_t blockSize)
{
    void* place = AllocateWithLabel(sizeof(StackAllocator), 16, kMemManager, 0, __FILE__, __LINE__);
    return new (place) StackAllocator(blockSize, kMemTempOverflow, "ALLOC_TEMP_THREAD");
}

class StackAllocatorTest : public testing::Test
{
protected:
    static char* Bytes(void* p) { return static_cast<char*>(p); }

    // The first 16-aligned allocation sits right after its header at the start of the block.
    char* BlockStart()
    {
        void* probe = m_Stack.Allocate(1, 16);
        char* start = Bytes(probe) - 16;
        m_Stack.Deallocate(probe);
        return start;
    }

    StackAllocator m_Stack{kBlockSize, kMemTempOverflow, "ALLOC_TEMP_THREAD"};
};
} // namespace stackallocatortests

using stackallocatortests::StackAllocatorTest;

TEST_F(StackAllocatorTest, FollowsTheWorkedExample)
{
    char* block = BlockStart();
    void* first = m_Stack.Allocate(100, 16);
    void* second = m_Stack.Allocate(8, 16);
    EXPECT_EQ(first, block + 16);
    EXPECT_EQ(second, block + 144);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 108u);
    EXPECT_EQ(m_Stack.GetOverheadBytes(), 32u);
    EXPECT_EQ(m_Stack.GetAllocationCount(), 2);
    EXPECT_EQ(m_Stack.GetReservedBytes(), stackallocatortests::kBlockSize);
    EXPECT_EQ(m_Stack.GetPtrSize(first), 100u);

    m_Stack.Deallocate(first);
    EXPECT_EQ(m_Stack.Allocate(8, 16), block + 144 + 16 + 16) << "freeing below the top must not give space back";
    m_Stack.Deallocate(block + 176);
    m_Stack.Deallocate(second);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 0u);
    EXPECT_EQ(m_Stack.GetOverheadBytes(), 0u);
    EXPECT_EQ(m_Stack.GetAllocationCount(), 0);
    EXPECT_EQ(m_Stack.GetPeakBytes(), 108u);
    EXPECT_EQ(m_Stack.Allocate(100, 16), block + 16);
}

TEST_F(StackAllocatorTest, ReverseOrderFreeingEmptiesTheBlock)
{
    char* block = BlockStart();
    void* a = m_Stack.Allocate(40, 16);
    void* b = m_Stack.Allocate(50, 16);
    void* c = m_Stack.Allocate(60, 16);
    m_Stack.Deallocate(c);
    m_Stack.Deallocate(b);
    m_Stack.Deallocate(a);
    EXPECT_FALSE(m_Stack.Contains(a));
    EXPECT_EQ(m_Stack.Allocate(10, 16), block + 16);
}

TEST_F(StackAllocatorTest, OldestFirstFreeingKeepsSpaceUntilTheNewestGoes)
{
    char* block = BlockStart();
    void* a = m_Stack.Allocate(40, 16);
    void* b = m_Stack.Allocate(50, 16);
    void* c = m_Stack.Allocate(60, 16);
    m_Stack.Deallocate(a);
    m_Stack.Deallocate(b);
    EXPECT_TRUE(m_Stack.Contains(c));
    void* d = m_Stack.Allocate(10, 16);
    EXPECT_GT(Bytes(d), Bytes(c));
    m_Stack.Deallocate(d);
    EXPECT_EQ(m_Stack.Allocate(10, 16), d) << "popping d must stop at the live c";
    m_Stack.Deallocate(d);
    m_Stack.Deallocate(c);
    EXPECT_EQ(m_Stack.GetAllocationCount(), 0);
    EXPECT_EQ(m_Stack.Allocate(10, 16), block + 16);
}

TEST_F(StackAllocatorTest, ContainsOnlyWhileSomethingIsAllocated)
{
    void* a = m_Stack.Allocate(32, 16);
    void* b = m_Stack.Allocate(32, 16);
    m_Stack.Deallocate(b);
    EXPECT_TRUE(m_Stack.Contains(a));
    EXPECT_TRUE(m_Stack.Contains(b)) << "block memory counts while anything is allocated";
    m_Stack.Deallocate(a);
    EXPECT_FALSE(m_Stack.Contains(a));
    EXPECT_FALSE(m_Stack.Contains(b));
}

TEST_F(StackAllocatorTest, HonoursAlignmentsAboveSixteen)
{
    char* block = BlockStart();
    for (int alignment : {32, 64, 48, 256})
    {
        void* p = m_Stack.Allocate(24, alignment);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignment, 0u) << alignment;
        EXPECT_GE(Bytes(p), block + 16);
        EXPECT_LT(Bytes(p), block + stackallocatortests::kBlockSize);
        EXPECT_EQ(m_Stack.GetPtrSize(p), 24u);
        std::memset(p, 0xAB, 24);
    }
}

TEST_F(StackAllocatorTest, RequestsThatDoNotFitGoToTheOverflowLabel)
{
    BaseAllocator* overflow = stackallocatortests::Overflow();
    const int overflowCount = overflow->GetAllocationCount();
    void* small = m_Stack.Allocate(stackallocatortests::kBlockSize - 1024, 16);
    void* big = m_Stack.Allocate(4096, 16);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(overflow->Contains(big));
    EXPECT_EQ(overflow->GetAllocationCount(), overflowCount + 1);
    EXPECT_EQ(m_Stack.GetAllocationCount(), 1);
    EXPECT_TRUE(m_Stack.Contains(big));
    EXPECT_EQ(m_Stack.GetPtrSize(big), overflow->GetPtrSize(big));

    void* grown = m_Stack.Reallocate(big, 8192, 16);
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(overflow->Contains(grown));
    EXPECT_TRUE(m_Stack.TryDeallocate(grown));
    EXPECT_EQ(overflow->GetAllocationCount(), overflowCount);
    m_Stack.Deallocate(small);
    EXPECT_EQ(m_Stack.GetAllocationCount(), 0);
}

TEST_F(StackAllocatorTest, ReallocatesInPlaceOnlyWhereSafe)
{
    struct Case
    {
        const char* name;
        bool last;
        size_t newSize;
        bool inPlace;
    };
    const Case cases[] = {
        {"shrink below the top", false, 20, true},
        {"grow below the top", false, 200, false},
        {"shrink the last", true, 20, true},
        {"grow the last", true, 2000, true},
        {"grow the last past the block", true, stackallocatortests::kBlockSize, false},
    };
    for (const Case& c : cases)
    {
        StackAllocator stack(stackallocatortests::kBlockSize, kMemTempOverflow, "ALLOC_TEMP_THREAD");
        void* lower = stack.Allocate(100, 16);
        void* upper = stack.Allocate(100, 16);
        void* p = c.last ? upper : lower;
        for (int i = 0; i < 100; i++)
            Bytes(p)[i] = static_cast<char>(i);
        const size_t usedBefore = stack.GetUsedBytes();

        void* q = stack.Reallocate(p, c.newSize, 16);
        ASSERT_NE(q, nullptr) << c.name;
        EXPECT_EQ(q == p, c.inPlace) << c.name;
        for (size_t i = 0; i < std::min<size_t>(100, c.newSize); i++)
            ASSERT_EQ(Bytes(q)[i], static_cast<char>(i)) << c.name;
        EXPECT_EQ(stack.GetPtrSize(q), c.newSize) << c.name;
        if (c.inPlace)
        {
            EXPECT_EQ(stack.GetUsedBytes(), usedBefore - 100 + c.newSize) << c.name;
        }
        stack.Deallocate(q);
        stack.Deallocate(c.last ? lower : upper);
        EXPECT_EQ(stack.GetAllocationCount(), 0) << c.name;
    }
}

TEST_F(StackAllocatorTest, ReallocateOfNullAllocates)
{
    void* p = m_Stack.Reallocate(nullptr, 64, 16);
    EXPECT_TRUE(m_Stack.Contains(p));
    EXPECT_EQ(m_Stack.GetPtrSize(p), 64u);
}

TEST(TLSAllocator, ThreadWithoutStackAllocatorGetsNothing)
{
    LogCapture capture;
    TLSAllocator<StackAllocator> tls("ALLOC_TEMP_THREAD");
    char local = 0;
    std::thread(
        [&]
        {
            EXPECT_FALSE(tls.IsAvailable());
            EXPECT_EQ(tls.Allocate(16, 16), nullptr);
            EXPECT_EQ(tls.Reallocate(nullptr, 16, 16), nullptr);
            EXPECT_FALSE(tls.TryDeallocate(&local));
            EXPECT_FALSE(tls.Contains(&local));
        })
        .join();
}

TEST(TLSAllocator, EachThreadUsesItsOwnStackAllocator)
{
    constexpr int kThreads = 4;
    LogCapture capture;
    TLSAllocator<StackAllocator> tls("ALLOC_TEMP_THREAD");
    std::vector<void*> pointers(kThreads);
    std::barrier<> allocated(kThreads + 1);
    std::barrier<> checked(kThreads + 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
    {
        threads.emplace_back(
            [&, t]
            {
                tls.ThreadInitialize(stackallocatortests::NewThreadStack(stackallocatortests::kBlockSize));
                EXPECT_TRUE(tls.IsAvailable());
                pointers[t] = tls.Allocate(100 * (t + 1), 16);
                std::memset(pointers[t], t, 100 * (t + 1));
                allocated.arrive_and_wait();
                for (int other = 0; other < kThreads; other++)
                    EXPECT_EQ(tls.Contains(pointers[other]), other == t) << t << " sees " << other;
                EXPECT_EQ(tls.GetPtrSize(pointers[t]), 100u * (t + 1));
                checked.arrive_and_wait();
                tls.Deallocate(pointers[t]);
                tls.ThreadCleanup();
                EXPECT_FALSE(tls.IsAvailable());
            });
    }
    allocated.arrive_and_wait();
    EXPECT_EQ(tls.GetReservedBytes(), kThreads * stackallocatortests::kBlockSize);
    EXPECT_EQ(tls.GetUsedBytes(), 100u * (1 + 2 + 3 + 4));
    EXPECT_EQ(tls.GetOverheadBytes(), kThreads * 16u);
    checked.arrive_and_wait();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(tls.GetReservedBytes(), 0u);
    EXPECT_EQ(tls.GetUsedBytes(), 0u);
}

TEST(TLSAllocator, SecondInstanceIsReported)
{
    LogCapture capture;
    TLSAllocator<StackAllocator> first("ALLOC_TEMP_THREAD");
    capture.Clear();
    TLSAllocator<StackAllocator> second("ALLOC_TEMP_THREAD");
    const std::vector<LogCapture::Entry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Only one instance of the TLS allocator is allowed because of TLS implementation");
    EXPECT_EQ(entries[0].logType, 0);
}

TEST(TLSAllocator, TempAllocOverflowIsFreedThroughLabelOne)
{
    InitializeMemory();
    std::thread(
        []
        {
            AllocatorRegistry& registry = AllocatorRegistryInstance();
            registry.ThreadInitialize(stackallocatortests::kBlockSize);
            BaseAllocator* tls = registry.GetAllocator(kMemTempAlloc);
            // The debug allocator gives no thread a stack: every TempAlloc request overflows.
            const bool hasStack = !registry.IsDebugAllocatorMode();
            ASSERT_EQ(tls->IsAvailable(), hasStack);
            BaseAllocator* overflow = stackallocatortests::Overflow();
            const int overflowCount = overflow->GetAllocationCount();

            void* small = AllocateWithLabel(64, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
            void* big =
                AllocateWithLabel(2 * stackallocatortests::kBlockSize, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
            EXPECT_EQ(overflow->Contains(small), !hasStack);
            EXPECT_TRUE(overflow->Contains(big));
            EXPECT_EQ(overflow->GetAllocationCount(), overflowCount + (hasStack ? 1 : 2));
            FreeWithLabel(big, kMemTempAlloc);
            FreeWithLabel(small, kMemTempAlloc);
            EXPECT_EQ(overflow->GetAllocationCount(), overflowCount);
            EXPECT_FALSE(tls->Contains(small));
            registry.ThreadCleanup();
            EXPECT_FALSE(tls->IsAvailable());
        })
        .join();
}
