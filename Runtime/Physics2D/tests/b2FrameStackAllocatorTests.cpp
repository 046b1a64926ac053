#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Runtime/Physics2D/Common/b2FrameStackAllocator.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
bool Inside(const b2FrameStackAllocator& stack, const void* p)
{
    const char* begin = reinterpret_cast<const char*>(&stack);
    return p >= begin && p < begin + sizeof(stack);
}
} // namespace

TEST(b2FrameStackAllocator, BlocksFollowEachOtherAndFreeInReverse)
{
    auto stack = std::make_unique<b2FrameStackAllocator>();
    char* a = static_cast<char*>(stack->Allocate(100));
    char* b = static_cast<char*>(stack->Allocate(50));
    EXPECT_EQ(b, a + 100);
    EXPECT_EQ(stack->GetAllocation(), 150);
    stack->Free(b);
    stack->Free(a);
    EXPECT_EQ(stack->GetEntryCount(), 0);
    EXPECT_EQ(stack->GetAllocation(), 0);
    EXPECT_EQ(stack->GetLargestAllocation(), 150);
    EXPECT_EQ(stack->Allocate(8), a);
}

TEST(b2FrameStackAllocator, ARequestBeyondTheBufferComesFromTheHeapAndStillFreesInOrder)
{
    auto stack = std::make_unique<b2FrameStackAllocator>();
    void* inBuffer = stack->Allocate(100000);
    void* onHeap = stack->Allocate(5000);
    EXPECT_TRUE(Inside(*stack, inBuffer));
    EXPECT_FALSE(Inside(*stack, onHeap));
    std::memset(onHeap, 0, 5000);
    void* tail = stack->Allocate(2000);
    EXPECT_TRUE(Inside(*stack, tail));
    EXPECT_EQ(stack->GetLargestAllocation(), 107000);
    stack->Free(tail);
    stack->Free(onHeap);
    stack->Free(inBuffer);
    EXPECT_EQ(stack->GetEntryCount(), 0);
    EXPECT_EQ(stack->Allocate(16), inBuffer);
}

TEST(b2FrameStackAllocator, AThirtyThirdLiveBlockIsRefused)
{
    auto stack = std::make_unique<b2FrameStackAllocator>();
    void* blocks[32];
    for (void*& block : blocks)
        block = stack->Allocate(16);
    LogCapture log;
    EXPECT_EQ(stack->Allocate(16), nullptr);
    EXPECT_TRUE(log.Contains("more than 32 blocks"));
    EXPECT_EQ(stack->GetEntryCount(), 32);
    EXPECT_EQ(stack->GetAllocation(), 32 * 16);
    for (int i = 31; i >= 0; i--)
        stack->Free(blocks[i]);
    EXPECT_EQ(stack->GetEntryCount(), 0);
}

TEST(b2FrameStackAllocator, AnOutOfOrderFreeIsRefusedAndChangesNothing)
{
    auto stack = std::make_unique<b2FrameStackAllocator>();
    void* a = stack->Allocate(64);
    void* b = stack->Allocate(32);
    LogCapture log;
    stack->Free(a);
    EXPECT_TRUE(log.Contains("freed out of order"));
    EXPECT_EQ(stack->GetEntryCount(), 2);
    EXPECT_EQ(stack->GetAllocation(), 96);
    stack->Free(b);
    stack->Free(a);
    EXPECT_EQ(stack->GetEntryCount(), 0);
    log.Clear();
    stack->Free(a);
    EXPECT_TRUE(log.Contains("freed out of order"));
}
