#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "Runtime/Physics2D/Common/b2DumpPrint.h"
#include "Runtime/Physics2D/Common/b2StepTimer.h"

TEST(b2StepTimer, MeasuresFromItsLastReset)
{
    b2StepTimer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(timer.ElapsedMilliseconds(), 20.0f);
    timer.Reset();
    const float afterReset = timer.ElapsedMilliseconds();
    EXPECT_GE(afterReset, 0.0f);
    EXPECT_LT(afterReset, 20.0f);
}

TEST(b2DumpPrint, WritesFormattedTextToStandardOutput)
{
    testing::internal::CaptureStdout();
    b2DumpPrint("joint %d of %s\n", 3, "wheel");
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "joint 3 of wheel\n");
}
