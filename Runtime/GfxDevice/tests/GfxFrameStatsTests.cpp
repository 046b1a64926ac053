#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxFrameStats.h"

TEST(GfxFrameStats, TheFrameResetKeepsScreenRenderTexturesAndTheFramesTiming)
{
    GfxFrameStats frame;
    GfxDeviceStats& stats = frame.current;
    stats.SetScreenParams(32, 16, 4, 4, 4, 2);
    stats.renderTextureBytes = 4096;
    stats.drawCalls = 3;
    stats.vertices = 30;
    stats.renderTargetChanges = 2;
    stats.batchedDrawCalls = 4;
    stats.timing[0] = 5;
    stats.timing[1] = 6;
    stats.timing[2] = 7;
    stats.extraCounters[7] = 8;
    frame.CountGrab();
    frame.Begin();
    EXPECT_TRUE(stats.active);

    frame.Reset();
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.vertices, 0);
    EXPECT_EQ(stats.renderTargetChanges, 0);
    EXPECT_EQ(stats.batchedDrawCalls, 0);
    EXPECT_EQ(stats.timing[0], 5);
    EXPECT_EQ(stats.timing[1], 0);
    EXPECT_EQ(stats.timing[2], 0);
    EXPECT_EQ(stats.extraCounters[7], 0);
    EXPECT_EQ(frame.GetGrabCount(), 0);
    EXPECT_EQ(stats.screenBytes, 32 * 16 * (4 + 2 * 8));
    EXPECT_EQ(stats.renderTextureBytes, 4096);
    EXPECT_TRUE(stats.active);

    frame.CountBatchedDraw();
    EXPECT_EQ(stats.batchedDrawCalls, 1);
    frame.End();
    EXPECT_FALSE(stats.active);
    EXPECT_GE(stats.renderTime, 0.0f);
}

TEST(GfxFrameStats, RestoringASavedFrameReturnsItsCountersAndTimingOnly)
{
    GfxFrameStats frame;
    GfxDeviceStats& stats = frame.current;
    stats.drawCalls = 3;
    stats.dynamicBatchTicks = 90;
    stats.timing[2] = 12;
    stats.renderTime = 0.25f;
    stats.renderTimeCompanion = 0.5f;
    frame.CountGrab();
    frame.Save();
    EXPECT_EQ(frame.saved.drawCalls, 3);

    stats.drawCalls = 40;
    stats.dynamicBatchTicks = 1;
    stats.timing[2] = 99;
    stats.renderTime = 2.0f;
    stats.renderTimeCompanion = 3.0f;
    stats.SetScreenParams(100, 100, 1, 1, 1, 1);
    stats.renderTextureBytes = 77;
    frame.Begin();
    frame.Reset();
    stats.drawCalls = 40;
    frame.CountGrab();
    frame.CountGrab();
    frame.Restore();

    EXPECT_EQ(stats.drawCalls, 3);
    EXPECT_EQ(stats.dynamicBatchTicks, 90);
    EXPECT_EQ(frame.GetGrabCount(), 1);
    EXPECT_EQ(stats.timing[2], 12);
    EXPECT_FLOAT_EQ(stats.renderTime, 0.25f);
    EXPECT_FLOAT_EQ(stats.renderTimeCompanion, 0.5f);
    EXPECT_EQ(stats.screenWidth, 100);
    EXPECT_EQ(stats.renderTextureBytes, 77);
    EXPECT_TRUE(stats.active);
    // The frame reset leaves the saved copy alone.
    EXPECT_EQ(frame.saved.drawCalls, 3);
}
