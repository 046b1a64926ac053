#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/tests/LogListenerTexts.h"
#include "Runtime/Testing/LogCapture.h"

namespace dynamicarraytests
{
// "Geometry" is served by the graphics allocator, which no other label used here shares, so its
// counts are exactly the arrays' own. Under the debug allocator one allocator serves every label, so
// nothing else (a captured log message) may hold a block while the counts are compared.
constexpr MemLabel kLabel = kMemGeometry;

class DynamicArrayTest : public ::testing::Test
{
protected:
    BaseAllocator* Allocator() const { return AllocatorRegistryInstance().GetAllocator(kLabel); }
    int NewBlocks() const { return Allocator()->GetAllocationCount() - m_Count; }
    long long NewBytes() const
    {
        return static_cast<long long>(Allocator()->GetUsedBytes()) - static_cast<long long>(m_Used);
    }
    size_t BufferBytes(const void* p) const { return Allocator()->GetPtrSize(p); }

    int m_Count = Allocator()->GetAllocationCount();
    size_t m_Used = Allocator()->GetUsedBytes();
};

class DynamicArrayFailureTest : public DynamicArrayTest
{
protected:
    void SetUp() override
    {
        containertests::GrowLogListenerTexts();
        m_Count = Allocator()->GetAllocationCount();
        m_Used = Allocator()->GetUsedBytes();
    }
};

struct alignas(64) WideElement
{
    char bytes[64];
};
} // namespace dynamicarraytests

using DynamicArrayGrowth = dynamicarraytests::DynamicArrayTest;
using DynamicArrayExternal = dynamicarraytests::DynamicArrayTest;
using DynamicArrayFailure = dynamicarraytests::DynamicArrayFailureTest;

TEST_F(DynamicArrayGrowth, PushBackDoublesFromOne)
{
    dynamic_array<uint32_t> a(dynamicarraytests::kLabel);
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_EQ(NewBlocks(), 0);
    const size_t expected[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
    for (uint32_t i = 0; i < 9; ++i)
    {
        EXPECT_TRUE(a.push_back(i * 10));
        EXPECT_EQ(a.capacity(), expected[i]);
        EXPECT_EQ(BufferBytes(a.data()), expected[i] * sizeof(uint32_t));
        EXPECT_EQ(NewBlocks(), 1);
    }
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_EQ(a[i], i * 10);
}

TEST_F(DynamicArrayGrowth, ResizeGrowsToTwiceOrExactly)
{
    struct Case
    {
        size_t count;
        bool exact;
        size_t capacity;
    };
    const Case cases[] = {{10, false, 16}, {10, true, 10}, {20, false, 20}, {16, false, 16}, {5, false, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.count << (c.exact ? " exact" : ""));
        dynamic_array<uint16_t> a(dynamicarraytests::kLabel);
        ASSERT_TRUE(a.reserve(8));
        EXPECT_TRUE(a.resize(c.count, c.exact));
        EXPECT_EQ(a.size(), c.count);
        EXPECT_EQ(a.capacity(), c.capacity);
        EXPECT_EQ(NewBytes(), static_cast<long long>(c.capacity * sizeof(uint16_t)));
    }
    EXPECT_EQ(NewBlocks(), 0);
}

TEST_F(DynamicArrayGrowth, ResizeFillSetsOnlyTheNewElementsAndGrowthKeepsTheOld)
{
    dynamic_array<int> a(dynamicarraytests::kLabel);
    EXPECT_TRUE(a.resize_fill(3, 7));
    EXPECT_TRUE(a.resize_fill(100, -1));
    ASSERT_EQ(a.size(), 100u);
    EXPECT_EQ(a[2], 7);
    EXPECT_EQ(a[3], -1);
    EXPECT_EQ(a[99], -1);
}

// Growing moves the buffer and frees the old one, which may still hold the value being added.
TEST_F(DynamicArrayGrowth, AnElementOfTheArrayItselfIsAddedWhileItGrows)
{
    dynamic_array<uint64_t> a(dynamicarraytests::kLabel);
    for (uint64_t i = 0; i < 4; ++i)
        a.push_back(100 + i);
    ASSERT_EQ(a.size(), a.capacity());
    // A block right after the buffer, so that it cannot grow where it is.
    dynamic_array<uint64_t> neighbour(dynamicarraytests::kLabel);
    ASSERT_TRUE(neighbour.resize(4));

    EXPECT_TRUE(a.push_back(a[0]));
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[4], 100u);
    EXPECT_TRUE(a.resize_fill(64, a[1]));
    ASSERT_EQ(a.size(), 64u);
    for (size_t i = 5; i < 64; ++i)
        EXPECT_EQ(a[i], 101u) << "element " << i;
}

TEST_F(DynamicArrayGrowth, CopyAllocatesExactlyItsSizeUnderTheSourceLabel)
{
    dynamic_array<uint64_t> source(dynamicarraytests::kLabel);
    for (uint64_t i = 0; i < 5; ++i)
        source.push_back(i);
    ASSERT_EQ(source.capacity(), 8u);
    const dynamic_array<uint64_t> copy(source);
    EXPECT_EQ(copy.label(), dynamicarraytests::kLabel);
    EXPECT_EQ(copy.capacity(), 5u);
    EXPECT_EQ(BufferBytes(copy.data()), 5 * sizeof(uint64_t));
    EXPECT_EQ(std::memcmp(copy.data(), source.data(), 5 * sizeof(uint64_t)), 0);
    EXPECT_EQ(NewBlocks(), 2);
}

TEST_F(DynamicArrayGrowth, AssignCopiesARangeEvenFromItself)
{
    const int values[] = {1, 2, 3, 4, 5, 6};
    dynamic_array<int> a(dynamicarraytests::kLabel);
    EXPECT_TRUE(a.assign(values, values + 6));
    EXPECT_EQ(a.capacity(), 6u);
    EXPECT_TRUE(a.assign(a.begin() + 2, a.end()));
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0], 3);
    EXPECT_EQ(a[3], 6);
    EXPECT_EQ(a.capacity(), 6u);
}

TEST_F(DynamicArrayGrowth, BufferHasTheElementAlignment)
{
    dynamic_array<dynamicarraytests::WideElement> wide(dynamicarraytests::kLabel);
    dynamic_array<uint8_t> bytes(dynamicarraytests::kLabel);
    ASSERT_TRUE(wide.reserve(3));
    ASSERT_TRUE(bytes.reserve(3));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide.data()) % 64, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes.data()) % 16, 0u);
}

TEST_F(DynamicArrayGrowth, ReleaseAndDestructionFreeTheOwnedBuffer)
{
    {
        dynamic_array<int> a(dynamicarraytests::kLabel);
        a.resize(50, true);
        dynamic_array<int> b(dynamicarraytests::kLabel);
        b.resize(10, true);
        EXPECT_EQ(NewBlocks(), 2);
        a.release();
        EXPECT_EQ(NewBlocks(), 1);
        EXPECT_EQ(a.data(), nullptr);
        EXPECT_EQ(a.capacity(), 0u);
        EXPECT_TRUE(a.owns_data());
    }
    EXPECT_EQ(NewBlocks(), 0);
    EXPECT_EQ(NewBytes(), 0);
}

TEST_F(DynamicArrayExternal, GrowingCopiesIntoAnOwnedBufferAndLeavesTheMemoryAlone)
{
    int external[4] = {1, 2, 3, 4};
    {
        dynamic_array<int> a(dynamicarraytests::kLabel);
        a.assign_external(external, 3, 4);
        EXPECT_FALSE(a.owns_data());
        a[0] = 10;
        EXPECT_EQ(external[0], 10);
        EXPECT_TRUE(a.push_back(5));
        EXPECT_EQ(a.data(), external);
        EXPECT_TRUE(a.push_back(6));
        EXPECT_TRUE(a.owns_data());
        EXPECT_EQ(a.capacity(), 8u);
        EXPECT_EQ(BufferBytes(a.data()), 8 * sizeof(int));
        a[1] = 20;
        EXPECT_EQ(a[4], 6);
        EXPECT_EQ(NewBlocks(), 1);
    }
    EXPECT_EQ(NewBlocks(), 0);
    const int expected[4] = {10, 2, 3, 5};
    EXPECT_EQ(std::memcmp(external, expected, sizeof(expected)), 0);
}

TEST_F(DynamicArrayExternal, DestroyingOrReleasingAWrapperFreesNothing)
{
    int external[4] = {1, 2, 3, 4};
    LogCapture log;
    {
        dynamic_array<int> kept(dynamicarraytests::kLabel);
        kept.assign_external(external, 4, 4);
        dynamic_array<int> released(dynamicarraytests::kLabel);
        released.assign_external(external, 4, 4);
        released.release();
        EXPECT_EQ(released.data(), nullptr);
        EXPECT_TRUE(released.owns_data());
        EXPECT_TRUE(released.push_back(9));
        EXPECT_EQ(released.capacity(), 1u);
    }
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(NewBlocks(), 0);
    EXPECT_EQ(external[3], 4);
}

TEST_F(DynamicArrayExternal, WrappingFreesTheOwnedBufferFirst)
{
    int external[2] = {1, 2};
    dynamic_array<int> a(dynamicarraytests::kLabel);
    a.resize(10, true);
    a.assign_external(external, 2, 2);
    EXPECT_EQ(NewBlocks(), 0);
}

// A refused growth keeps the buffer, its contents and the size, for an owned buffer (reallocation)
// and for wrapped memory (allocation) alike, after the memory manager's report.
TEST_F(DynamicArrayFailure, RefusedGrowthKeepsTheOldBuffer)
{
    constexpr size_t kHuge = size_t(1) << 58;
    int external[3] = {4, 5, 6};
    dynamic_array<uint64_t> owned(dynamicarraytests::kLabel);
    owned.push_back(1);
    owned.push_back(2);
    owned.push_back(3);
    dynamic_array<int> wrapper(dynamicarraytests::kLabel);
    wrapper.assign_external(external, 3, 3);

    const uint64_t* ownedData = owned.data();
    {
        LogCapture log;
        EXPECT_FALSE(owned.resize(kHuge, true));
        EXPECT_FALSE(wrapper.reserve(kHuge));
        EXPECT_EQ(log.Count("Could not allocate memory"), 2);
    }

    EXPECT_EQ(owned.data(), ownedData);
    EXPECT_EQ(owned.size(), 3u);
    EXPECT_EQ(owned.capacity(), 4u);
    EXPECT_EQ(owned[2], 3u);
    EXPECT_EQ(BufferBytes(owned.data()), 4 * sizeof(uint64_t));
    EXPECT_EQ(wrapper.data(), external);
    EXPECT_EQ(wrapper.size(), 3u);
    EXPECT_FALSE(wrapper.owns_data());
    EXPECT_EQ(NewBlocks(), 1);
}

TEST_F(DynamicArrayFailure, OverflowingCountIsReportedAndRefused)
{
    dynamic_array<uint64_t> wide(dynamicarraytests::kLabel);
    wide.push_back(42);
    dynamic_array<uint8_t> bytes(dynamicarraytests::kLabel);
    {
        LogCapture log;
        EXPECT_FALSE(wide.reserve(SIZE_MAX / sizeof(uint64_t) + 1));
        EXPECT_FALSE(wide.resize(SIZE_MAX / 4, true));
        EXPECT_FALSE(bytes.resize(size_t(1) << 63, true));
        EXPECT_EQ(log.Count("overflows the buffer size"), 3);
        EXPECT_FALSE(log.Contains("Could not allocate memory"));
    }
    EXPECT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0], 42u);
    EXPECT_TRUE(bytes.owns_data());
    EXPECT_EQ(bytes.capacity(), 0u);
    EXPECT_EQ(NewBlocks(), 1);
}
