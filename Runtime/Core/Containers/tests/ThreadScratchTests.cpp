#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/ThreadScratch.h"

namespace threadscratchtests
{
struct Rows
{
    dynamic_array<int32_t> values{kMemDefault};
};

void Fill(Rows& rows, int32_t count)
{
    rows.values.clear();
    for (int32_t i = 0; i < count; ++i)
        rows.values.push_back(i);
}

// A frame's work that refills its thread's rows allocates only while the rows grow past their last size.
TEST(ThreadScratchLease, ASteadyRefillOnTheSameThreadAllocatesNothing)
{
    {
        ThreadScratchLease<Rows> rows;
        Fill(*rows, 1000);
    }
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    const int32_t* buffer = nullptr;
    for (int frame = 0; frame < 3; ++frame)
    {
        ThreadScratchLease<Rows> rows;
        Fill(*rows, 1000);
        EXPECT_TRUE(buffer == nullptr || rows->values.data() == buffer) << frame;
        buffer = rows->values.data();
    }
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount() - before, 0u);
}

// Work nested in a holder's (or on another thread) never refills the rows the holder is filling.
TEST(ThreadScratchLease, ANestedLeaseOrAnotherThreadGetsRowsOfItsOwn)
{
    ThreadScratchLease<Rows> outer;
    Fill(*outer, 3);
    {
        ThreadScratchLease<Rows> nested;
        EXPECT_NE(&*nested, &*outer);
        Fill(*nested, 5);
    }
    const Rows* elsewhere = nullptr;
    std::thread(
        [&]
        {
            ThreadScratchLease<Rows> rows;
            elsewhere = &*rows;
        })
        .join();
    EXPECT_NE(elsewhere, &*outer);
    ASSERT_EQ(outer->values.size(), 3u);
    EXPECT_EQ(outer->values[2], 2);
}
} // namespace threadscratchtests
