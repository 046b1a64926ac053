#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/DebugAllocator.h"
#include "Runtime/Testing/LogCapture.h"

namespace debugallocatortests
{
const size_t kPageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));

bool IsMapped(uintptr_t page)
{
    return msync(reinterpret_cast<void*>(page & ~(kPageSize - 1)), kPageSize, MS_ASYNC) == 0;
}

size_t ExpectedMappingSize(size_t size, size_t alignment)
{
    return (size + alignment + 2 * kPageSize + 15) & ~(kPageSize - 1);
}

void ExpectEmpty(const DebugAllocator& allocator)
{
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
}

// Allocates a 100-byte block in the given mode and writes the first byte past its slack.
void WritePastTheBlock(int mode)
{
    DebugAllocator allocator("TestDebug");
    allocator.SetGuardMode(mode);
    volatile char* p = static_cast<volatile char*>(allocator.Allocate(100, 16));
    p[112] = 1;
    allocator.Deallocate(const_cast<char*>(p));
}

class DebugAllocatorTest : public testing::Test
{
protected:
    DebugAllocator m_Allocator{"TestDebug"};
};

TEST_F(DebugAllocatorTest, BlockEndsRightBeforeTheGuardPage)
{
    char* p = static_cast<char*>(m_Allocator.Allocate(100, 16));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p + 112) % kPageSize, 0u);
    std::memset(p, 0x3C, 112);
    EXPECT_EQ(m_Allocator.GetPtrSize(p), 100u);
    const size_t total = ExpectedMappingSize(100, 16);
    EXPECT_EQ(m_Allocator.GetUsedBytes(), 100u);
    EXPECT_EQ(m_Allocator.GetReservedBytes(), total);
    EXPECT_EQ(m_Allocator.GetOverheadBytes(), total - 100);
    EXPECT_EQ(m_Allocator.GetAllocationCount(), 1);
    m_Allocator.Deallocate(p);
    ExpectEmpty(m_Allocator);
    EXPECT_EQ(m_Allocator.GetPeakBytes(), 100u);
}

TEST(DebugAllocatorDeathTest, WritingPastTheBlockFaultsUnlessTheGuardIsAccessible)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(WritePastTheBlock(DebugAllocator::kGuardNoAccess), "");
    EXPECT_DEATH(WritePastTheBlock(DebugAllocator::kGuardReadOnly), "");
    WritePastTheBlock(DebugAllocator::kGuardAccessible);
}

TEST_F(DebugAllocatorTest, ReadOnlyGuardCanBeRead)
{
    m_Allocator.SetGuardMode(DebugAllocator::kGuardReadOnly);
    volatile char* p = static_cast<volatile char*>(m_Allocator.Allocate(100, 16));
    EXPECT_EQ(p[112], 0);
    m_Allocator.Deallocate(const_cast<char*>(p));
}

TEST_F(DebugAllocatorTest, LargeAlignmentsWorkAndFreeTheWholeMapping)
{
    struct Case
    {
        size_t size;
        int alignment;
    };
    const Case cases[] = {
        {0, 16},
        {1, 16},
        {4096, 16},
        {100, static_cast<int>(kPageSize)},
        {kPageSize * 3 + 5, static_cast<int>(kPageSize)},
        {100, 65536},
        {200000, 65536},
        {10, 1 << 20},
    };
    for (const Case& c : cases)
    {
        char* p = static_cast<char*>(m_Allocator.Allocate(c.size, c.alignment));
        ASSERT_NE(p, nullptr) << c.size << " " << c.alignment;
        const uintptr_t address = reinterpret_cast<uintptr_t>(p);
        EXPECT_EQ(address % c.alignment, 0u);
        EXPECT_TRUE(m_Allocator.Contains(p));
        EXPECT_EQ(m_Allocator.GetPtrSize(p), c.size);
        EXPECT_EQ(m_Allocator.GetReservedBytes(), ExpectedMappingSize(c.size, c.alignment));
        std::memset(p, 0x7E, c.size);

        const uintptr_t header = address - 16;

        m_Allocator.Deallocate(p);
        ExpectEmpty(m_Allocator);
        EXPECT_FALSE(IsMapped(header)) << c.size << " " << c.alignment;
        EXPECT_FALSE(IsMapped(address + c.size)) << c.size << " " << c.alignment;
    }
}

TEST_F(DebugAllocatorTest, ContainsOnlyItsOwnPointers)
{
    char* p = static_cast<char*>(m_Allocator.Allocate(64, 16));
    alignas(16) char foreign[64] = {};
    EXPECT_TRUE(m_Allocator.Contains(p));
    EXPECT_FALSE(m_Allocator.Contains(p + 16));
    EXPECT_FALSE(m_Allocator.Contains(foreign + 16));
    EXPECT_FALSE(m_Allocator.Contains(nullptr));
    m_Allocator.Deallocate(p);
}

TEST_F(DebugAllocatorTest, ForeignPointersAreReportedAndLeftAlone)
{
    // Contains reads the word before the pointer, so the foreign pointer must have readable bytes there.
    alignas(16) char buffer[80];
    std::memset(buffer, 0x11, sizeof(buffer));
    char* foreign = buffer + 16;
    LogCapture log;
    m_Allocator.Deallocate(foreign);
    EXPECT_EQ(m_Allocator.Reallocate(foreign, 128, 16), nullptr);
    EXPECT_EQ(log.Count("Attempt to free a pointer that was not allocated by TestDebug"), 1);
    EXPECT_EQ(log.Count("Attempt to reallocate a pointer that was not allocated by TestDebug"), 1);
    EXPECT_TRUE(std::all_of(buffer, buffer + sizeof(buffer), [](char v) { return v == 0x11; }));
    ExpectEmpty(m_Allocator);
}

TEST_F(DebugAllocatorTest, ReallocateCopiesIntoANewBlock)
{
    char* p = static_cast<char*>(m_Allocator.Reallocate(nullptr, 100, 16));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 100; i++)
        p[i] = static_cast<char>(i);

    char* grown = static_cast<char*>(m_Allocator.Reallocate(p, 5000, 16));
    ASSERT_NE(grown, nullptr);
    EXPECT_FALSE(IsMapped(reinterpret_cast<uintptr_t>(p)));
    for (int i = 0; i < 100; i++)
        ASSERT_EQ(grown[i], static_cast<char>(i));

    char* shrunk = static_cast<char*>(m_Allocator.Reallocate(grown, 40, 16));
    ASSERT_NE(shrunk, nullptr);
    for (int i = 0; i < 40; i++)
        ASSERT_EQ(shrunk[i], static_cast<char>(i));
    EXPECT_EQ(m_Allocator.GetUsedBytes(), 40u);
    EXPECT_EQ(m_Allocator.GetAllocationCount(), 1);

    EXPECT_EQ(m_Allocator.Reallocate(shrunk, SIZE_MAX / 2, 16), nullptr);
    EXPECT_TRUE(m_Allocator.Contains(shrunk));
    EXPECT_EQ(shrunk[39], 39);
    m_Allocator.Deallocate(shrunk);
    ExpectEmpty(m_Allocator);
}

TEST_F(DebugAllocatorTest, ARequestTooLargeToMapLeavesLaterRequestsServed)
{
    void* before = m_Allocator.Allocate(100, 16);
    m_Allocator.Deallocate(before);
    EXPECT_EQ(m_Allocator.Allocate(size_t(1) << 46, 16), nullptr);
    void* after = m_Allocator.Allocate(100, 16);
    ASSERT_NE(after, nullptr);
    const uintptr_t distance = reinterpret_cast<uintptr_t>(after) - reinterpret_cast<uintptr_t>(before);
    EXPECT_LT(distance, size_t(1) << 30);
    m_Allocator.Deallocate(after);
    ExpectEmpty(m_Allocator);
}

TEST_F(DebugAllocatorTest, FreedAddressesAreNotHandedOutAgainSoon)
{
    std::vector<uintptr_t> seen;
    for (int i = 0; i < 64; i++)
    {
        void* p = m_Allocator.Allocate(200, 16);
        ASSERT_NE(p, nullptr);
        seen.push_back(reinterpret_cast<uintptr_t>(p));
        m_Allocator.Deallocate(p);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

// Maps inaccessible placeholders over every free range above `from`, as a long run leaves the address
// space above the allocator's climbing hint; returns them for unmapping.
std::vector<std::pair<void*, size_t>> FillAddressSpaceAbove(uintptr_t from)
{
    std::vector<std::pair<uintptr_t, uintptr_t>> mapped;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
    {
        std::istringstream range(line);
        uintptr_t start = 0, end = 0;
        char dash = 0;
        range >> std::hex >> start >> dash >> end;
        mapped.emplace_back(start, end);
    }
    std::vector<std::pair<void*, size_t>> placeholders;
    uintptr_t cursor = from;
    const uintptr_t top = uintptr_t(1) << 47;
    for (size_t i = 0; i <= mapped.size() && cursor < top; i++)
    {
        const uintptr_t gapEnd = i < mapped.size() ? std::min(mapped[i].first, top) : top;
        if (gapEnd > cursor)
        {
            void* p = mmap(reinterpret_cast<void*>(cursor), gapEnd - cursor, PROT_NONE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
            if (p != MAP_FAILED)
                placeholders.emplace_back(p, gapEnd - cursor);
        }
        if (i < mapped.size())
            cursor = std::max(cursor, mapped[i].second);
    }
    return placeholders;
}

TEST_F(DebugAllocatorTest, BlocksAreStillServedOnceTheAddressSpaceAboveIsTaken)
{
    char* first = static_cast<char*>(m_Allocator.Allocate(100, 16));
    ASSERT_NE(first, nullptr);
    // The next block's range starts where the first one's guard page ends.
    const uintptr_t guard = (reinterpret_cast<uintptr_t>(first) + 100 + kPageSize - 1) & ~(kPageSize - 1);
    void* second = nullptr;
    void* third = nullptr;
    // The placeholders also take the room the main thread's stack grows into, so a call that went one page
    // deeper than any before would fault there. A thread's stack is mapped whole when it starts: the window
    // runs on one while the main thread waits in the join.
    std::thread window(
        [&]
        {
            const auto placeholders = FillAddressSpaceAbove(guard + kPageSize);
            second = m_Allocator.Allocate(100, 16);
            third = m_Allocator.Allocate(100, 16);
            for (const auto& [p, size] : placeholders)
                munmap(p, size);
        });
    window.join();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(m_Allocator.Contains(second));
    std::memset(second, 1, 100);
    std::memset(third, 2, 100);
    m_Allocator.Deallocate(first);
    m_Allocator.Deallocate(second);
    m_Allocator.Deallocate(third);
    ExpectEmpty(m_Allocator);
}
// Refuses hints beyond the user address space, as a thread checker's mmap does where the kernel would
// ignore them. Its first mapping of a huge block first serves a small block, as another thread that
// reserves while the huge request is being refused would.
class HintCheckingAllocator : public DebugAllocator
{
public:
    HintCheckingAllocator() : DebugAllocator("TestDebug") {}

    void* racingBlock = nullptr;
    bool raced = false;

protected:
    void* MapPages(void* hint, size_t size) override
    {
        if (size >= (size_t(1) << 50) && !raced)
        {
            raced = true;
            racingBlock = Allocate(100, 16);
        }
        if (reinterpret_cast<uintptr_t>(hint) >= uintptr_t(1) << 47)
            return nullptr;
        return DebugAllocator::MapPages(hint, size);
    }
};

TEST(DebugAllocatorHintTest, BlocksAreServedAfterARacingFailedRequestLeftTheHintBeyondTheAddressSpace)
{
    HintCheckingAllocator allocator;
    EXPECT_EQ(allocator.Allocate(size_t(1) << 55, 16), nullptr);
    ASSERT_TRUE(allocator.raced);
    char* after = static_cast<char*>(allocator.Allocate(100, 16));
    ASSERT_NE(allocator.racingBlock, nullptr);
    ASSERT_NE(after, nullptr);
    std::memset(allocator.racingBlock, 1, 100);
    std::memset(after, 2, 100);
    EXPECT_TRUE(allocator.Contains(after));
    allocator.Deallocate(allocator.racingBlock);
    allocator.Deallocate(after);
    ExpectEmpty(allocator);
}
} // namespace debugallocatortests
