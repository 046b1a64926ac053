#include "Runtime/Camera/RenderLoops/PerObjectConstants.h"

#include <limits>

#include "Runtime/Camera/tests/DrawRecordingDevice.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

namespace
{
class PerObjectConstantsTest : public DrawBatcherTest
{
protected:
    Vector4f Builtin(const char* name) const
    {
        int32_t index = -1;
        EXPECT_TRUE(FindBuiltinVectorParam(name, &index)) << name;
        return device->GetBuiltinParamValues().vectors[index];
    }
};

TEST_F(PerObjectConstantsTest, LODFadeIsSentWhenItsSignOrItsSixteenthChanges)
{
    struct Case
    {
        float first;
        float second;
        size_t sent;
    };
    for (const Case& c : {Case{0.50f, 0.53f, 1}, Case{-0.50f, -0.53f, 2}, Case{0.50f, 0.57f, 2}, Case{0.5f, -0.5f, 2},
                          Case{-0.5f, -0.5f, 1}, Case{0.0f, -0.0f, 0}})
    {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.second);
        queue.nodes.clear();
        device->events.clear();
        AddNodes(2);
        DrawBatcher batcher(nullptr, queue, true, false);
        GivePass(batcher, kShaderBatchingAllowed);
        LODFadeTracker tracker;
        tracker.Begin(batcher);
        tracker.Update(c.first);
        Submit(batcher, 0);
        tracker.Update(c.second);
        Submit(batcher, 1);
        batcher.Flush();
        EXPECT_EQ(device->CopiesOf("tessaly_LODFade"), c.sent);
    }
}

TEST_F(PerObjectConstantsTest, AChangedValueFlushesTheDrawsBeforeIt)
{
    AddNodes(2);
    DrawBatcher batcher(nullptr, queue, true, false);
    GivePass(batcher, kShaderBatchingAllowed);
    LODFadeTracker tracker;
    tracker.Begin(batcher);
    tracker.Update(0.25f);
    Submit(batcher, 0);
    tracker.Update(0.75f);
    Submit(batcher, 1);
    batcher.Flush();

    std::vector<DrawEvent::Kind> kinds;
    for (const DrawEvent& event : device->events)
        if (event.kind != DrawEvent::kWorldMatrix)
            kinds.push_back(event.kind);
    EXPECT_EQ(kinds, (std::vector<DrawEvent::Kind>{DrawEvent::kSheetCopy, DrawEvent::kSingleDraw, DrawEvent::kSheetCopy,
                                                   DrawEvent::kSingleDraw}));
    EXPECT_EQ(device->events.back().kind, DrawEvent::kSingleDraw);
    EXPECT_EQ(Builtin("tessaly_LODFade"), Vector4f(0.75f, 0.75f, 0, 0));
}

TEST(LODFadeValueTest, TheQuantisedFadeIsCappedAtFifteenSixteenths)
{
    struct Case
    {
        float fade;
        Vector4f value;
    };
    for (const Case& c : {Case{1.0f, {1.0f, 0.9375f, 0, 0}}, Case{-0.0f, {0, 0, 0, 0}}, Case{0.5f, {0.5f, 0.5f, 0, 0}},
                          Case{-0.53f, {0.53f, 0.5f, 0, 0}}, Case{0.99f, {0.99f, 0.9375f, 0, 0}}})
    {
        EXPECT_EQ(LODFadeValue(c.fade), c.value) << c.fade;
        EXPECT_FALSE(std::signbit(LODFadeValue(c.fade).x)) << c.fade;
    }
}

TEST_F(PerObjectConstantsTest, TheZeroSHSetIsAllZeroButSHCw)
{
    AddNodes(1);
    DrawBatcher batcher(nullptr, queue, true, false);
    SHConstantsTracker tracker;
    tracker.Begin(batcher);
    for (const char* name :
         {"tessaly_SHAr", "tessaly_SHAg", "tessaly_SHAb", "tessaly_SHBr", "tessaly_SHBg", "tessaly_SHBb"})
        EXPECT_EQ(Builtin(name), Vector4f(0, 0, 0, 0)) << name;
    EXPECT_EQ(Builtin("tessaly_SHC"), Vector4f(0, 0, 0, 1));
    EXPECT_TRUE(batcher.sheet.IsEmpty());
}

TEST_F(PerObjectConstantsTest, SHCoefficientsPackIntoTheSevenConstantsOnceUntilTheyChange)
{
    AddNodes(2);
    DrawBatcher batcher(nullptr, queue, true, false);
    GivePass(batcher, kShaderBatchingAllowed);
    SHConstantsTracker tracker;
    tracker.Begin(batcher);
    SphericalHarmonicsL2 sh{};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 9; ++i)
            sh.sh[9 * c + i] = float(100 * (c + 1) + i);

    tracker.Update(sh);
    Submit(batcher, 0);
    tracker.Update(sh);
    Submit(batcher, 1);
    batcher.Flush();

    EXPECT_EQ(device->CopiesOf("tessaly_SHAr"), 1u);
    EXPECT_EQ(Builtin("tessaly_SHAr"), Vector4f(103, 101, 102, 100 - 106));
    EXPECT_EQ(Builtin("tessaly_SHBg"), Vector4f(204, 205, 3 * 206, 207));
    EXPECT_EQ(Builtin("tessaly_SHAb"), Vector4f(303, 301, 302, 300 - 306));
    EXPECT_EQ(Builtin("tessaly_SHC"), Vector4f(108, 208, 308, 1));
}

TEST_F(PerObjectConstantsTest, StaticallyBatchedAndUnlitNodesUseTheIdentityScaleOffset)
{
    AddNodes(3);
    RenderNode& lit = queue.GetNode(0);
    lit.lightmapIndex = 0;
    lit.dynamicLightmapIndex = 2;
    lit.lightmapST = Vector4f(0.5f, 0.5f, 0.25f, 0.0f);
    lit.dynamicLightmapST = Vector4f(0.25f, 0.25f, 0.0f, 0.5f);
    RenderNode& batched = queue.GetNode(1);
    batched.lightmapIndex = 0;
    batched.lightmapST = Vector4f(0.5f, 0.5f, 0.5f, 0.5f);
    batched.staticBatchSubMeshCount = 2;
    DrawBatcher batcher(nullptr, queue, true, false);
    GivePass(batcher, kShaderBatchingAllowed);
    LightmapSTTracker tracker;
    tracker.Begin(batcher);

    tracker.Update(queue.GetNode(2));
    EXPECT_TRUE(batcher.sheet.IsEmpty());
    tracker.Update(lit);
    EXPECT_EQ(Builtin("tessaly_LightmapST"), lit.lightmapST);
    EXPECT_EQ(Builtin("tessaly_DynamicLightmapST"), lit.dynamicLightmapST);
    tracker.Update(batched);
    EXPECT_EQ(Builtin("tessaly_LightmapST"), Vector4f(1, 1, 0, 0));
    EXPECT_EQ(Builtin("tessaly_DynamicLightmapST"), Vector4f(1, 1, 0, 0));
}

TEST_F(PerObjectConstantsTest, AProbeVolumeTakesTheInverseOfItsSizeUnlessItHasNone)
{
    struct Case
    {
        Vector3f extents;
        bool enabled;
        Vector4f sizeInv;
    };
    AddNodes(1);
    DrawBatcher batcher(nullptr, queue, true, false);
    for (const Case& c : {Case{{0, 0, 0}, true, {1, 1, 1, 0}}, Case{{2, 4, 0.5f}, true, {0.25f, 0.125f, 1, 0}},
                          Case{{2, 4, 0.5f}, false, {1, 1, 1, 0}}})
    {
        ProbeVolumeRecord record;
        record.boxCenter = Vector3f(1, 1, 1);
        record.boxExtents = c.extents;
        record.texelSizeX = 0.5f;
        record.isLocal = false;
        ProbeVolumeTracker::Set(batcher, record, c.enabled);
        EXPECT_EQ(Builtin("tessaly_ProbeVolumeSizeInv"), c.sizeInv);
        EXPECT_EQ(Builtin("tessaly_ProbeVolumeMin"), Vector4f(1 - c.extents.x, 1 - c.extents.y, 1 - c.extents.z, 0));
        EXPECT_EQ(Builtin("tessaly_ProbeVolumeParams"), Vector4f(c.enabled ? 1.0f : 0.0f, 0, 0.5f, 0));
    }

    ProbeVolumeTracker tracker;
    tracker.Begin(batcher);
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Builtin("tessaly_ProbeVolumeMin"), Vector4f(-infinity, -infinity, -infinity, 0));
    EXPECT_EQ(Builtin("tessaly_ProbeVolumeParams"), Vector4f(0, 1, 1, 0));
}
} // namespace
