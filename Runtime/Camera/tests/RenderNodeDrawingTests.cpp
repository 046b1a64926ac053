#include "Runtime/Camera/ReflectionProbes/ReflectionProbeFrameData.h"
#include "Runtime/Camera/RenderLoops/RenderNodeDrawing.h"

#include "Runtime/Camera/tests/DrawRecordingDevice.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Shaders/KeywordBitSet.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"

namespace
{
class RenderNodeDrawingTest : public DrawBatcherTest
{
protected:
    Vector4f Builtin(const char* name)
    {
        int32_t index = -1;
        EXPECT_TRUE(FindBuiltinVectorParam(name, &index)) << name;
        return device->GetBuiltinParamValues().vectors[index];
    }
};

TEST(NodeSubMeshIndexTest, AStaticBatchDrawsItsOwnSubMeshesTheLastOneForTheMaterialsBeyond)
{
    RenderNode batched{};
    batched.staticBatchFirstSubMesh = 5;
    batched.staticBatchSubMeshCount = 2;
    RenderNode plain{};
    const uint32_t expected[3] = {5, 6, 6};
    for (int32_t material = 0; material < 3; ++material)
    {
        EXPECT_EQ(NodeSubMeshIndex(batched, material), expected[material]);
        EXPECT_EQ(NodeSubMeshIndex(plain, material), uint32_t(material));
    }
}

TEST_F(RenderNodeDrawingTest, TheLODFadeSelectsItsKeywordBySign)
{
    struct Case
    {
        float fade;
        Vector4f value;
        bool percentage;
        bool crossfade;
    };
    for (const Case& c : {Case{1.0f, {1, 0.9375f, 0, 0}, false, true}, Case{-0.25f, {0.25f, 0.25f, 0, 0}, true, false},
                          Case{-0.0f, {0, 0, 0, 0}, false, false}})
    {
        KeywordBitSet keywords;
        keywords.Set(c.percentage ? kKeywordLODFadeCrossfade : kKeywordLODFadePercentage);
        SetNodeLODFade(device->GetBuiltinParamValues(), keywords, c.fade);
        EXPECT_EQ(Builtin("tessaly_LODFade"), c.value) << c.fade;
        EXPECT_EQ(keywords.Test(kKeywordLODFadePercentage), c.percentage) << c.fade;
        EXPECT_EQ(keywords.Test(kKeywordLODFadeCrossfade), c.crossfade) << c.fade;
    }
}

TEST_F(RenderNodeDrawingTest, AMirroredTransformTurnsTheWorldSignNegative)
{
    SetWorldTransformSign(device->GetBuiltinParamValues(), true);
    EXPECT_EQ(Builtin("tessaly_WorldTransformParams").w, -1.0f);
    SetWorldTransformSign(device->GetBuiltinParamValues(), false);
    EXPECT_EQ(Builtin("tessaly_WorldTransformParams").w, 1.0f);
}

TEST_F(RenderNodeDrawingTest, ReflectionProbeBoxesCarryTheBlendWeightInTheFirstProbeOnly)
{
    ReflectionProbeBinding binding;
    binding.probes[0] = {{1, 2, 3}, {1, 1, 1}, 0, {2, 1, 0, 0}, {1, 2, 3, 1}};
    binding.probes[1] = {{0, 0, 0}, {2, 2, 2}, 0, {1, 1, 0, 0}, {0, 0, 0, 0}};
    binding.blendWeight = 0.25f;
    AddNodes(1);
    DrawBatcher batcher(nullptr, queue, true, false);
    GivePass(batcher, kShaderBatchingAllowed);
    Submit(batcher, 0);
    SetNodeReflectionProbes(batcher, binding);

    EXPECT_EQ(device->events.back().kind, DrawEvent::kSingleDraw);
    EXPECT_EQ(Builtin("tessaly_SpecCube0_BoxMin"), Vector4f(0, 1, 2, 0.25f));
    EXPECT_EQ(Builtin("tessaly_SpecCube0_BoxMax"), Vector4f(2, 3, 4, 1));
    EXPECT_EQ(Builtin("tessaly_SpecCube0_HDR"), Vector4f(2, 1, 0, 0));
    EXPECT_EQ(Builtin("tessaly_SpecCube1_BoxMin"), Vector4f(-2, -2, -2, 1));
    EXPECT_EQ(Builtin("tessaly_SpecCube1_ProbePosition"), Vector4f(0, 0, 0, 0));
    EXPECT_FALSE(batcher.sheet.IsEmpty());

    BeginReflectionProbeTracking(binding, batcher.binding);
    EXPECT_EQ(Builtin("tessaly_SpecCube0_BoxMin"), Vector4f(0, 0, 0, 0));
    EXPECT_EQ(Builtin("tessaly_SpecCube1_BoxMax"), Vector4f(0, 0, 0, 1));
}
TEST(SetupNodeReflectionProbesTest, ANodeUsingProbesGetsItsSelectionAndOneUsingNoneTheDefault)
{
    ReflectionProbeFrameData frame(kMemTempAlloc);
    frame.cubeBoxes.push_back({Vector3f(0, 0, 0), Vector3f(2, 2, 2)});
    frame.cubeInfos.push_back({7, Vector4f(3, 1, 0, 0), Vector3f(0, 1, 0), 1.0f, 1});
    frame.defaultBlend.probes[0].texture = 9;
    frame.defaultBlend.probes[1].texture = 9;
    ReflectionProbeBinding defaultBinding;
    defaultBinding.probes[0].texture = 11;

    RenderNode node{};
    node.reflectionSampleBounds = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    node.reflectionProbeIndex = -1;
    ReflectionProbeBinding out;
    SetupNodeReflectionProbes(frame, node, defaultBinding, out);
    EXPECT_TRUE(SameReflectionProbes(out, defaultBinding)) << "usage off";

    node.rendererFlags = uint16_t(1u << RendererData::kReflectionProbeUsageShift);
    SetupNodeReflectionProbes(frame, node, defaultBinding, out);
    EXPECT_EQ(out.probes[0].texture, 7u);
    EXPECT_EQ(out.probes[0].hdrDecode[0], 3.0f);
    EXPECT_EQ(out.probes[0].position[1], 1.0f);
    EXPECT_EQ(out.probes[0].position[3], 1.0f) << "box projection";
    EXPECT_EQ(out.probes[0].boxHalfSize[0], 2.0f);
    EXPECT_EQ(out.probes[1].texture, 9u) << "the default fills the second slot";
    EXPECT_EQ(out.blendWeight, 1.0f);
}
} // namespace
