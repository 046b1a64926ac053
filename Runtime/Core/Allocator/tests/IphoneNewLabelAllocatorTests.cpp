#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Core/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Core/Allocator/tests/AddressRanges.h"
#include "Runtime/Testing/LogCapture.h"

namespace iphonenewlabelallocatortests
{
class IphoneNewLabelAllocatorTest : public testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(m_Allocator.GetOverheadBytes(), 0u); }

    IphoneNewLabelAllocator m_Allocator{"TestNewDelete"};
};

TEST_F(IphoneNewLabelAllocatorTest, ContainsOnlyTheStartOfItsLiveBlocks)
{
    char* p = static_cast<char*>(m_Allocator.Allocate(100, 16));
    void* foreign = std::malloc(100);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(m_Allocator.Contains(p));
    EXPECT_FALSE(m_Allocator.Contains(p + 16));
    EXPECT_FALSE(m_Allocator.Contains(p + 8));
    EXPECT_FALSE(m_Allocator.Contains(foreign));
    EXPECT_FALSE(m_Allocator.Contains(nullptr));
    EXPECT_GE(m_Allocator.GetPtrSize(p), 100u);
    EXPECT_EQ(m_Allocator.GetPtrSize(foreign), 0u);
    EXPECT_GT(m_Allocator.GetOverheadBytes(), 0u);

    m_Allocator.Deallocate(p);
    EXPECT_FALSE(m_Allocator.Contains(p));
    EXPECT_FALSE(m_Allocator.TryDeallocate(foreign));
    std::free(foreign);
}

TEST_F(IphoneNewLabelAllocatorTest, HonoursTheAlignment)
{
    for (int alignment : {4, 8, 16, 64, 4096, 65536})
    {
        void* p = m_Allocator.Allocate(300, alignment);
        ASSERT_NE(p, nullptr) << alignment;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignment, 0u) << alignment;
        EXPECT_TRUE(m_Allocator.Contains(p));
        std::memset(p, 1, 300);
        m_Allocator.Deallocate(p);
    }
}

TEST_F(IphoneNewLabelAllocatorTest, ForeignPointersAreReportedAndNotFreed)
{
    char* foreign = static_cast<char*>(std::malloc(64));
    std::memset(foreign, 0x42, 64);
    LogCapture log;
    m_Allocator.Deallocate(foreign);
    EXPECT_EQ(m_Allocator.Reallocate(foreign, 200, 16), nullptr);
    EXPECT_EQ(m_Allocator.Reallocate(foreign, 200, 8), nullptr);
    EXPECT_EQ(log.Count("Attempt to free a pointer that was not allocated by TestNewDelete"), 1);
    EXPECT_EQ(log.Count("Attempt to reallocate a pointer that was not allocated by TestNewDelete"), 2);
    EXPECT_EQ(foreign[63], 0x42);
    // Freed twice by the system heap would abort here.
    std::free(foreign);
}

TEST_F(IphoneNewLabelAllocatorTest, ReallocateKeepsDataOnBothPaths)
{
    for (int alignment : {8, 16, 256})
    {
        char* p = static_cast<char*>(m_Allocator.Allocate(64, alignment));
        for (int i = 0; i < 64; i++)
            p[i] = static_cast<char>(i + alignment);

        char* grown = static_cast<char*>(m_Allocator.Reallocate(p, 100000, alignment));
        ASSERT_NE(grown, nullptr) << alignment;
        EXPECT_TRUE(m_Allocator.Contains(grown));
        if (grown != p)
        {
            EXPECT_FALSE(m_Allocator.Contains(p));
        }
        EXPECT_EQ(reinterpret_cast<uintptr_t>(grown) % alignment, 0u);
        for (int i = 0; i < 64; i++)
            ASSERT_EQ(grown[i], static_cast<char>(i + alignment)) << alignment;

        // A failed request keeps the old block owned and intact.
        EXPECT_EQ(m_Allocator.Reallocate(grown, SIZE_MAX / 2, alignment), nullptr);
        EXPECT_TRUE(m_Allocator.Contains(grown));
        EXPECT_EQ(grown[63], static_cast<char>(63 + alignment));

        m_Allocator.Deallocate(grown);
    }
}

TEST_F(IphoneNewLabelAllocatorTest, ReallocateToZeroFreesTheBlock)
{
    void* p = m_Allocator.Allocate(64, 8);
    EXPECT_EQ(m_Allocator.Reallocate(p, 0, 8), nullptr);
    EXPECT_FALSE(m_Allocator.Contains(p));

    void* q = m_Allocator.Reallocate(nullptr, 32, 16);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(m_Allocator.Contains(q));
    m_Allocator.Deallocate(q);
}

// With one range entry, a small block of the system heap and one large enough to be mapped on its own
// lie in different 4 GiB ranges: a realloc that moves the block there cannot record its new address,
// and the old block must survive it.
TEST(IphoneNewLabelAllocatorRanges, ReallocateWhoseNewAddressCannotBeRecordedKeepsTheOldBlock)
{
    IphoneNewLabelAllocator allocator("OneRange", 1);
    char* p = static_cast<char*>(allocator.Allocate(64, 8));
    ASSERT_NE(p, nullptr);
    if (!InAnotherRangeThanAMapping(p))
        GTEST_SKIP() << "the system heap's small blocks share a 4 GiB range with its mappings here";
    for (int i = 0; i < 64; i++)
        p[i] = static_cast<char>(i * 3);

    LogCapture log;
    EXPECT_EQ(allocator.Reallocate(p, size_t(64) << 20, 8), nullptr);
    EXPECT_EQ(log.Count("Using memoryadresses from more that 16GB of memory"), 1);
    ASSERT_TRUE(allocator.Contains(p));
    int intact = 0;
    for (int i = 0; i < 64; i++)
        intact += p[i] == static_cast<char>(i * 3);
    EXPECT_EQ(intact, 64);

    allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
}
} // namespace iphonenewlabelallocatortests
