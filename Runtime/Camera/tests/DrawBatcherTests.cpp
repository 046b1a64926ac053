#include <cmath>
#include <limits>

#include "Runtime/Camera/Shadows/ShadowCullingData.h"
#include "Runtime/Camera/tests/DrawRecordingDevice.h"

namespace
{
TEST_F(DrawBatcherTest, LikeNodesMakeOneBatchCallUnlessTheShaderNeverBatches)
{
    struct Case
    {
        ShaderBatchingMode mode;
        size_t batchCalls;
        size_t singleDraws;
    };
    for (const Case& c : {Case{kShaderBatchingAllowed, 1, 0}, Case{kShaderBatchingNever, 0, 1000}})
    {
        SCOPED_TRACE(int(c.mode));
        queue.nodes.clear();
        device->events.clear();
        AddNodes(1000);
        DrawBatcher batcher(nullptr, queue, true, false);
        GivePass(batcher, c.mode);
        for (uint32_t i = 0; i < 1000; ++i)
            Submit(batcher, i);
        batcher.Flush();

        EXPECT_EQ(device->Count(DrawEvent::kBatchDraw), c.batchCalls);
        EXPECT_EQ(device->Count(DrawEvent::kSingleDraw), c.singleDraws);
        if (c.batchCalls == 1)
        {
            EXPECT_EQ(device->events.back().entries.size(), 1000u);
        }
    }
}

TEST_F(DrawBatcherTest, ANodeDrawnAloneHasItsWorldMatrixSetFirst)
{
    AddNodes(3);
    DrawBatcher batcher(nullptr, queue, true, false);
    GivePass(batcher, kShaderBatchingNever);
    for (uint32_t i = 0; i < 3; ++i)
        Submit(batcher, i);
    batcher.Flush();

    ASSERT_EQ(device->events.size(), 6u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(device->events[2 * i].kind, DrawEvent::kWorldMatrix);
        EXPECT_EQ(device->events[2 * i + 1].kind, DrawEvent::kSingleDraw);
        EXPECT_EQ(device->events[2 * i + 1].entries[0].nodeIndex, i);
    }
}

TEST_F(DrawBatcherTest, ALODFadingNodeIsDrawnAloneWhenTheShaderSaysNotWhileFading)
{
    AddNodes(4);
    queue.GetNode(1).lodFade = 0.5f;
    DrawBatcher batcher(nullptr, queue, true, false);
    GivePass(batcher, kShaderBatchingNotWhileLODFading);
    for (uint32_t i = 0; i < 4; ++i)
        Submit(batcher, i);
    batcher.Flush();

    std::vector<std::vector<uint32_t>> draws;
    for (const DrawEvent& event : device->events)
        if (event.kind == DrawEvent::kSingleDraw || event.kind == DrawEvent::kBatchDraw)
        {
            draws.emplace_back();
            for (const BatchEntry& entry : event.entries)
                draws.back().push_back(entry.nodeIndex);
        }
    EXPECT_EQ(draws, (std::vector<std::vector<uint32_t>>{{0}, {1}, {2, 3}}));
}

TEST_F(DrawBatcherTest, NodesThatDifferInBatchFlagsOrPropertiesStartNewGroups)
{
    AddNodes(6);
    queue.GetNode(2).batchFlags |= RenderNode::kMayDrawInstanced;
    queue.GetNode(3).batchFlags |= RenderNode::kMayDrawInstanced;
    queue.GetNode(4).customPropertiesHash = 7;
    queue.GetNode(5).customPropertiesHash = 7;
    DrawBatcher batcher(nullptr, queue, true, false);
    GivePass(batcher, kShaderBatchingAllowed);
    for (uint32_t i = 0; i < 6; ++i)
        Submit(batcher, i, 10 + i);
    batcher.Flush();

    ASSERT_EQ(device->Count(DrawEvent::kBatchDraw), 3u);
    uint32_t expected = 0;
    for (const DrawEvent& event : device->events)
    {
        ASSERT_EQ(event.kind, DrawEvent::kBatchDraw);
        ASSERT_EQ(event.entries.size(), 2u);
        for (const BatchEntry& entry : event.entries)
        {
            EXPECT_EQ(entry.nodeIndex, expected);
            EXPECT_EQ(entry.subMeshIndex, 10 + expected);
            ++expected;
        }
        EXPECT_FALSE(event.instanced);
    }
}

TEST_F(DrawBatcherTest, TheBatchIsDynamicOnlyWhenTheLoopAndThePassAllowIt)
{
    struct Case
    {
        bool loopAllows;
        bool passTurnsOff;
        bool expected;
    };
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}})
    {
        queue.nodes.clear();
        device->events.clear();
        AddNodes(2);
        DrawBatcher batcher(nullptr, queue, c.loopAllows, false);
        GivePass(batcher, kShaderBatchingAllowed);
        if (c.passTurnsOff)
            batcher.passBits |= DrawBatcher::kPassDynamicBatchingOff;
        Submit(batcher, 0);
        Submit(batcher, 1);
        batcher.Flush();
        ASSERT_EQ(device->events.size(), 1u);
        EXPECT_EQ(device->events[0].dynamicBatching, c.expected);
    }
}

TEST_F(DrawBatcherTest, PerDrawValuesReachTheDeviceBeforeTheNextNodeAndNotWithoutAPass)
{
    AddNodes(1);
    DrawBatcher batcher(nullptr, queue, true, false);
    const float value[4] = {1, 2, 3, 4};
    FastPropertyName name;
    name.AssignFromName("_DrawBatcherTestValue");

    batcher.sheet.SetVectorValue(name.index, value);
    batcher.AddNode({0, 0});
    EXPECT_TRUE(batcher.sheet.IsEmpty());
    EXPECT_TRUE(device->events.empty());

    GivePass(batcher, kShaderBatchingAllowed);
    batcher.sheet.SetVectorValue(name.index, value);
    batcher.AddNode({0, 0});
    batcher.Flush();
    ASSERT_EQ(device->events.size(), 3u);
    EXPECT_EQ(device->events[0].kind, DrawEvent::kSheetCopy);
    EXPECT_EQ(device->events[0].vectors.at(0).second, Vector4f(1, 2, 3, 4));
    EXPECT_EQ(device->events[2].kind, DrawEvent::kSingleDraw);
    EXPECT_TRUE(batcher.sheet.IsEmpty());
}

TEST(NodeUsesLightProbesTest, OnlyNodesWithoutLightmapsUseTheProbesTheyAskForWhenThereAreAny)
{
    struct Case
    {
        uint16_t lightmap;
        uint16_t dynamicLightmap;
        uint8_t usage;
        bool explicitData;
        bool interpolation;
        bool explicitAvailable;
        bool expected;
    };
    for (const Case& c : {
             Case{0xFFFF, 0xFFFF, RendererData::kBlendProbes, false, true, false, true},
             Case{0xFFFE, 0xFFFF, RendererData::kUseProxyVolume, false, true, false, true},
             Case{0xFFFF, 0xFFFF, RendererData::kBlendProbes, false, false, true, false},
             Case{0xFFFF, 0xFFFF, RendererData::kLightProbesOff, true, false, true, true},
             Case{0xFFFF, 0xFFFF, RendererData::kLightProbesOff, true, true, false, false},
             Case{3, 0xFFFF, RendererData::kBlendProbes, true, true, true, false},
             Case{0xFFFF, 0, RendererData::kBlendProbes, true, true, true, false},
         })
    {
        RenderNode node{};
        node.lightmapIndex = c.lightmap;
        node.dynamicLightmapIndex = c.dynamicLightmap;
        node.lightProbeUsage = c.usage;
        node.rendererFlags = c.explicitData ? RendererData::kExplicitProbeData : 0;
        EXPECT_EQ(NodeUsesLightProbes(node, c.interpolation, c.explicitAvailable), c.expected)
            << c.lightmap << " " << c.dynamicLightmap << " " << int(c.usage) << " " << c.explicitData;
    }
}

TEST(ShadowFadeValuesTest, FadeOverTheLastFifthOfTheFittedDistance)
{
    const Vector4f fitted = ComputeShadowFadeValues(100.0f, 0.75f, 50.0f, 40.0f);
    // Fade from 30 to 40: scale 1/10, offset -3.
    EXPECT_FLOAT_EQ(fitted.x, 0.25f);
    EXPECT_FLOAT_EQ(fitted.y, 2.0f);
    EXPECT_FLOAT_EQ(fitted.z, 0.1f);
    EXPECT_FLOAT_EQ(fitted.w, -3.0f);

    const Vector4f none = ComputeShadowFadeValues(100.0f, 1.0f, 50.0f, 0.0f);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, std::numeric_limits<float>::infinity());
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(none.w, 1.0f);
}

// The stable fit moves the centre to the culling's sphere and fits the fade to its radius; the close fit,
// or a sphere the culling did not compute, keeps the camera's position and distance.
TEST(ShadowFadeValuesTest, TheFadeCentreFollowsTheStableFitsSphere)
{
    ShadowCullingData cull;
    cull.stableSphereCenter = Vector3f(1.0f, 2.0f, 23.0f);
    cull.stableSphereRadius = 30.0f;
    const Vector3f camera(1.0f, 2.0f, 3.0f);
    struct Case
    {
        ShadowProjection projection;
        int32_t valid;
        Vector4f centerAndType;
        float fitted;
    };
    for (const Case& c : {Case{kShadowProjectionStableFit, 1, Vector4f(1.0f, 2.0f, 23.0f, 1.0f), 30.0f},
                          Case{kShadowProjectionStableFit, 0, Vector4f(1.0f, 2.0f, 3.0f, 0.0f), 50.0f},
                          Case{kShadowProjectionCloseFit, 1, Vector4f(1.0f, 2.0f, 3.0f, 0.0f), 50.0f}})
    {
        SCOPED_TRACE(int(c.projection) * 10 + c.valid);
        cull.stableSphereValid = c.valid;
        const ShadowFadeCenter fade = ComputeShadowFadeCenter(camera, 50.0f, cull, c.projection);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(fade.centerAndType[i], c.centerAndType[i]) << i;
        EXPECT_EQ(fade.distance, 50.0f);
        EXPECT_EQ(fade.fittedDistance, c.fitted);
    }
}
} // namespace
