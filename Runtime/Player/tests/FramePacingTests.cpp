#include <gtest/gtest.h>

#include "Runtime/Player/FramePacing.h"

namespace
{
TEST(FramePacingTest, TheDisplayLinkIntervalFollowsTheTargetFrameRate)
{
    struct Case
    {
        int framesPerSecond;
        int interval;
    };
    for (const Case& c : {Case{30, 2}, Case{60, 1}, Case{20, 3}, Case{45, 1}, Case{-1, 1}, Case{0, 1}, Case{1, 60},
                          Case{7, 8}, Case{120, 1}})
        EXPECT_EQ(DisplayLinkFrameInterval(c.framesPerSecond), c.interval) << c.framesPerSecond;
    // At start-up the target is clamped first: 0 or -1 count as 30.
    EXPECT_EQ(DisplayLinkFrameInterval(ClampedTargetFrameRate(-1)), 2);
    EXPECT_EQ(DisplayLinkFrameInterval(ClampedTargetFrameRate(0)), 2);
    EXPECT_EQ(ClampedTargetFrameRate(90), 60);
    EXPECT_EQ(ClampedTargetFrameRate(24), 24);

    EXPECT_TRUE(ShouldProcessTouchesBetweenFrames(1, 2));
    EXPECT_FALSE(ShouldProcessTouchesBetweenFrames(1, 1));
    EXPECT_FALSE(ShouldProcessTouchesBetweenFrames(2, 8));
}
} // namespace
