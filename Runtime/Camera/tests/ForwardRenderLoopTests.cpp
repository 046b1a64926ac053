#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Shaders/ShaderPass.h"

namespace
{
struct ChunkCase
{
    uint32_t entries;
    int32_t chunks;
    std::vector<ForwardChunkRange> expected;
};

class ForwardChunksTest : public testing::TestWithParam<ChunkCase>
{
};

// Chunks hold at least 128 entries; a run without entries still has one chunk, the one that draws the
// run's projector nodes.
TEST_P(ForwardChunksTest, SplitTheEntriesIntoConsecutiveRanges)
{
    const dynamic_array<ForwardChunkRange> ranges = ComputeForwardChunks(GetParam().entries, GetParam().chunks);
    EXPECT_EQ(std::vector<ForwardChunkRange>(ranges.begin(), ranges.end()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, ForwardChunksTest,
                         testing::Values(ChunkCase{300, 4, {{0, 128}, {128, 256}, {256, 300}}},
                                         ChunkCase{300, 1, {{0, 300}}}, ChunkCase{0, 4, {{0, 0}}},
                                         ChunkCase{1000, 4, {{0, 251}, {251, 502}, {502, 753}, {753, 1000}}}));

struct PassCase
{
    int32_t lightMode;
    bool lightmapped;
    bool rgbm;
    bool vertexLit;
    bool additiveLights;
    bool usable;
};

class ForwardPassFilterTest : public testing::TestWithParam<PassCase>
{
};

// A vertex-lit object draws light modes 0 to 3, a lightmapped one the mode of its lightmap encoding; a
// pixel-lit one draws modes 0 and 4, and 5 only with additive lights.
TEST_P(ForwardPassFilterTest, KeepsThePassesOfTheObjectsLighting)
{
    const PassCase& c = GetParam();
    EXPECT_EQ(IsForwardPassUsable(false, 0, c.lightMode, c.lightmapped, c.rgbm, c.vertexLit, c.additiveLights),
              c.usable);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForwardPassFilterTest,
                         testing::Values(PassCase{kLightModeAlways, false, false, true, false, true},
                                         PassCase{kLightModeVertex, false, false, true, false, true},
                                         PassCase{kLightModeVertex, true, false, true, false, false},
                                         PassCase{kLightModeVertexLM, true, false, true, false, true},
                                         PassCase{kLightModeVertexLMRGBM, true, false, true, false, false},
                                         PassCase{kLightModeVertexLMRGBM, true, true, true, false, true},
                                         PassCase{kLightModeForwardBase, false, false, true, false, false},
                                         PassCase{kLightModeForwardBase, false, false, false, false, true},
                                         PassCase{kLightModeForwardAdd, false, false, false, false, false},
                                         PassCase{kLightModeForwardAdd, false, false, false, true, true},
                                         PassCase{kLightModeVertex, false, false, false, false, false}));

TEST(ForwardPassFilter, SoftVegetationPassesNeedTheQualitySetting)
{
    EXPECT_FALSE(
        IsForwardPassUsable(false, kLightModeFlagSoftVegetation, kLightModeAlways, false, false, false, false));
    EXPECT_TRUE(IsForwardPassUsable(true, kLightModeFlagSoftVegetation, kLightModeAlways, false, false, false, false));
}
} // namespace
