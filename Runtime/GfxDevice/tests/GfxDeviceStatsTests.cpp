#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

TEST(GfxDeviceStats, ScreenBytesCountTheResolveAndEverySampleOfColourAndDepth)
{
    GfxDeviceStats stats;
    EXPECT_EQ(stats.screenBytes, 64 * 64 * (4 + 1 * (4 + 4)));
    struct Case
    {
        int32_t width, height, colorBytes, resolveBytes, depthBytes, samples;
        int32_t expected;
    };
    const Case cases[] = {
        {10, 20, 4, 4, 4, 4, 10 * 20 * 36},
        // Negative sizes and samples keep what is stored.
        {100, 100, -1, -1, -1, -1, 100 * 100 * 36},
        {100, 100, 2, 1, 3, -1, 100 * 100 * (1 + 4 * 5)},
        // No samples counts as one.
        {8, 8, 4, 4, 4, 0, 8 * 8 * 12},
    };
    for (const Case& c : cases)
    {
        stats.SetScreenParams(c.width, c.height, c.colorBytes, c.resolveBytes, c.depthBytes, c.samples);
        EXPECT_EQ(stats.screenWidth, c.width);
        EXPECT_EQ(stats.screenBytes, c.expected) << c.width << "x" << c.height;
    }
}

TEST(GfxDeviceStats, PrimitivesFollowTheTopology)
{
    const std::pair<int32_t, int32_t> cases[] = {{kPrimitiveTriangles, 4},
                                                 {kPrimitiveTriangleStrip, 10},
                                                 {kPrimitiveQuads, 6},
                                                 {kPrimitiveLines, 6},
                                                 {kPrimitiveLineStrip, 11},
                                                 {kPrimitivePoints, 12},
                                                 {6, 0},
                                                 {-1, 0}};
    for (const auto& [topology, expected] : cases)
        EXPECT_EQ(PrimitiveCountForTopology(topology, 12), expected) << topology;

    GfxDeviceStats stats;
    stats.AddDrawRange(kPrimitiveTriangles, 12, 8, 0);
    stats.AddDrawRange(kPrimitiveLines, 6, 6, 3);
    EXPECT_EQ(stats.drawRanges, 2);
    EXPECT_EQ(stats.primitives, 4 + 3 * 3);
    EXPECT_EQ(stats.primitivesCopy, stats.primitives);
    EXPECT_EQ(stats.vertices, 8 + 6 * 3);
}

TEST(GfxDeviceStats, TheCopyFormsSplitCountersFromTiming)
{
    GfxDeviceStats source;
    source.drawCalls = 5;
    source.indexBufferUploadBytes = 6;
    source.extraCounters[0] = 7;
    source.timing[0] = 8;
    source.renderTime = 1.5f;
    GfxDeviceStats counters;
    CopyStatsCounters(counters, source);
    EXPECT_EQ(counters.drawCalls, 5);
    EXPECT_EQ(counters.indexBufferUploadBytes, 6);
    EXPECT_EQ(counters.extraCounters[0], 7);
    EXPECT_EQ(counters.timing[0], 0);
    EXPECT_FLOAT_EQ(counters.renderTime, 0.0f);

    GfxDeviceStats timing;
    CopyStatsTiming(timing, source);
    EXPECT_EQ(timing.drawCalls, 0);
    EXPECT_EQ(timing.timing[0], 8);
    EXPECT_FLOAT_EQ(timing.renderTime, 1.5f);
    ResetStatsTiming(timing);
    EXPECT_EQ(timing.timing[0], 0);
    EXPECT_FLOAT_EQ(timing.renderTime, 0.0f);
}
