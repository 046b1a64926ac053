#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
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

namespace
{
// Objects of one material over nodes of their own, sorted as a run sorts its pass entries.
class ForwardSortTest : public testing::Test
{
protected:
    int32_t Add(float sortDistance, int16_t queue = 2000, uint16_t staticBatchSubMeshes = 0)
    {
        RenderNode node{};
        node.staticBatchSubMeshCount = staticBatchSubMeshes;
        nodes.nodes.push_back(node);
        RenderObjectRecord record{};
        record.nodeIndex = int32_t(nodes.nodes.size() - 1);
        record.renderQueue = queue;
        record.sortDistance = sortDistance;
        objects.push_back(record);
        return int32_t(objects.size() - 1);
    }
    std::vector<int32_t> Sorted(bool opaque, bool distanceSort)
    {
        std::vector<ForwardPassEntry> entries;
        for (int32_t i = 0; i < int32_t(objects.size()); ++i)
            entries.push_back(ForwardPassEntry{nullptr, i, ForwardPassEntry::kFirstPass});
        const ForwardSortInputs inputs{objects.data(), &nodes, distanceSort};
        std::sort(entries.begin(), entries.end(),
                  [&](const ForwardPassEntry& a, const ForwardPassEntry& b)
                  { return opaque ? ForwardOpaqueLess(inputs, a, b) : ForwardTransparentLess(inputs, a, b); });
        std::vector<int32_t> order;
        for (const ForwardPassEntry& entry : entries)
            order.push_back(entry.objectIndex);
        return order;
    }

    RenderNodeQueue nodes{kMemTempAlloc};
    std::vector<RenderObjectRecord> objects;
};

// Larger sort distances are nearer: opaque objects go near to far when distance sorting is on, by
// object otherwise; transparent ones far to near always. The render queue comes first in both.
TEST_F(ForwardSortTest, OpaqueObjectsGoFrontToBackAndTransparentOnesBackToFront)
{
    const int32_t far = Add(-100.0f);
    const int32_t near = Add(-1.0f);
    const int32_t laterQueue = Add(-0.5f, 2100);
    EXPECT_EQ(Sorted(true, true), (std::vector<int32_t>{near, far, laterQueue}));
    EXPECT_EQ(Sorted(true, false), (std::vector<int32_t>{near, far, laterQueue}));
    EXPECT_EQ(Sorted(false, false), (std::vector<int32_t>{far, near, laterQueue}));
}

TEST_F(ForwardSortTest, AStaticallyBatchedObjectGoesBeforeItsOtherwiseEqualNeighbour)
{
    const int32_t plain = Add(-1.0f);
    const int32_t batched = Add(-1.0f, 2000, 2);
    EXPECT_EQ(Sorted(true, true), (std::vector<int32_t>{batched, plain}));
}
} // namespace
