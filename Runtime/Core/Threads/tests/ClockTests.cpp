#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Core/Threads/EngineThread.h"

TEST(Clock, TicksAreNanoseconds)
{
    EXPECT_EQ(MachTicksToNanoseconds(0), 0u);
    EXPECT_EQ(MachTicksToNanoseconds(1500000000u), 1500000000u);
    EXPECT_EQ(MachTicksToNanoseconds(UINT64_MAX), UINT64_MAX);
}

TEST(Clock, TickCountAndMonotonicSecondsAdvanceTogether)
{
    const double startSeconds = MonotonicTimeSeconds();
    const uint64_t startTicks = MachAbsoluteTime();
    EngineThread::SleepSeconds(0.02);
    const uint64_t endTicks = MachAbsoluteTime();
    const double endSeconds = MonotonicTimeSeconds();

    EXPECT_GE(startSeconds, 0.0);
    const double tickSeconds = static_cast<double>(MachTicksToNanoseconds(endTicks - startTicks)) * 1e-9;
    EXPECT_GE(tickSeconds, 0.02);
    EXPECT_GE(endSeconds - startSeconds, tickSeconds);
}
