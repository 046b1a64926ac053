#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Kinetra/HumanPoseBlend.h"
#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/tests/support/RotationChecks.h"

using kinetratests::AxisAngle;
using kinetratests::ExpectSameRotation;
using namespace kinetra::human;
using kinetra::math::float4;
using kinetra::math::QuatMul;
using kinetra::math::xform;

namespace humanposeblendtests
{
HumanPose PoseWith(float4 t, float4 rootQ, float muscle)
{
    HumanPose pose;
    pose.m_RootX.t = t;
    pose.m_RootX.q = rootQ;
    pose.m_RootX.s = {2, 2, 2, 1};
    pose.m_GoalArray[3].m_X.q = rootQ;
    for (float& v : pose.m_DoFArray)
        v = muscle;
    pose.m_RightHandPose.m_DoFArray[19] = muscle;
    pose.m_TDoFArray[6] = {muscle, muscle, muscle};
    pose.m_LookAtPosition = {7, 7, 7};
    pose.m_LeftHandPose.m_Grab = 5;
    return pose;
}

const float kQuarter = float(M_PI / 2);
} // namespace humanposeblendtests

using namespace humanposeblendtests;

TEST(HumanPoseBlend, WeightedSums)
{
    const float4 z90 = AxisAngle(0, 0, 1, kQuarter);
    const float4 x120 = AxisAngle(1, 0, 0, 2.1f);
    struct Input
    {
        HumanPose pose;
        float weight;
    };
    struct Case
    {
        const char* name;
        std::vector<Input> inputs;
        float weightSum;
        float4 t, q;
        float muscle;
    } const cases[] = {
        {"one input normalised", {{PoseWith({1, 2, 3, 0}, z90 * 2, 0.4f), 1}}, 1, {1, 2, 3, 0}, z90, 0.4f},
        {"weighted pair",
         {{PoseWith({1, 0, 0, 0}, {0, 0, 0, 1}, 0.2f), 0.5f}, {PoseWith({3, 0, 0, 0}, z90, 0.6f), 0.5f}},
         1,
         {2, 0, 0, 0},
         AxisAngle(0, 0, 1, kQuarter / 2),
         0.4f},
        {"q and -q are one orientation",
         {{PoseWith({}, x120, 0), 0.5f}, {PoseWith({}, x120 * -1, 0), 0.5f}},
         1,
         {},
         x120,
         0},
        {"no inputs", {}, 0, {}, {0, 0, 0, 1}, 0},
        {"a short sum fills with identity",
         {{PoseWith({2, 0, 0, 0}, z90, 0.8f), 0.5f}},
         0.5f,
         {1, 0, 0, 0},
         AxisAngle(0, 0, 1, kQuarter / 2),
         0.4f},
        {"an excess adds no identity",
         {{PoseWith({}, x120, 0), 0.75f}, {PoseWith({}, x120, 0), 0.75f}},
         1.5f,
         {},
         x120,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HumanPose accumulator = PoseWith({9, 9, 9, 0}, {0, 0, 0, 1}, 9);
        ZeroHumanPose(accumulator);
        for (const Input& input : c.inputs)
            AccumulateHumanPose(accumulator, input.pose, input.weight);
        FinishAccumulatedHumanPose(accumulator, &c.weightSum);
        EXPECT_NEAR(accumulator.m_RootX.t.x, c.t.x, 1e-5f);
        EXPECT_NEAR(accumulator.m_RootX.t.y, c.t.y, 1e-5f);
        ExpectSameRotation(accumulator.m_RootX.q, c.q);
        ExpectSameRotation(accumulator.m_GoalArray[3].m_X.q, c.q);
        ExpectSameRotation(accumulator.m_GoalArray[0].m_X.q, {0, 0, 0, 1});
        EXPECT_FLOAT_EQ(accumulator.m_RootX.s.x, 1);
        EXPECT_NEAR(accumulator.m_DoFArray[30], c.muscle, 1e-6f);
        EXPECT_NEAR(accumulator.m_RightHandPose.m_DoFArray[19], c.muscle, 1e-6f);
        EXPECT_NEAR(accumulator.m_TDoFArray[6].z, c.muscle, 1e-6f);
        EXPECT_FLOAT_EQ(accumulator.m_LookAtPosition.x, 7);
        EXPECT_FLOAT_EQ(accumulator.m_LeftHandPose.m_Grab, 5);
    }
}

TEST(HumanPoseBlend, OverrideReplacesTheMaskedParts)
{
    const HumanPose below = PoseWith({0, 0, 0, 0}, {0, 0, 0, 1}, 0.2f);
    HumanPose source = PoseWith({2, 0, 0, 0}, AxisAngle(0, 0, 1, kQuarter) * -2, 0.6f);
    source.m_RootX.s = {4, 4, 4, 1};
    HumanPoseMask mask = FullHumanPoseMask();
    mask.Set(kMaskFirstMuscleBit + 5, false);

    HumanPose full = below;
    BlendHumanPoseOverride(full, source, mask, 1);
    EXPECT_FLOAT_EQ(full.m_RootX.q.z, source.m_RootX.q.z); // copied, not normalised
    EXPECT_FLOAT_EQ(full.m_RootX.s.x, 4);
    EXPECT_FLOAT_EQ(full.m_DoFArray[4], 0.6f);
    EXPECT_FLOAT_EQ(full.m_DoFArray[5], 0.2f);

    HumanPose half = below;
    source.m_RootX.q = AxisAngle(0, 0, 1, kQuarter) * -1;
    BlendHumanPoseOverride(half, source, mask, 0.5f);
    EXPECT_FLOAT_EQ(half.m_RootX.t.x, 1);
    EXPECT_FLOAT_EQ(half.m_RootX.s.x, 3);
    // The source lies in the other hemisphere; the blend takes the short arc.
    ExpectSameRotation(half.m_RootX.q, AxisAngle(0, 0, 1, kQuarter / 2), 1e-5f);
    EXPECT_GT(half.m_RootX.q.w, 0);
    EXPECT_FLOAT_EQ(half.m_DoFArray[4], 0.4f);
    EXPECT_FLOAT_EQ(half.m_DoFArray[5], 0.2f);
    EXPECT_FLOAT_EQ(half.m_TDoFArray[6].y, 0.4f);

    for (float weight : {0.0f, -1.0f, std::nanf("")})
    {
        HumanPose none = below;
        BlendHumanPoseOverride(none, source, mask, weight);
        EXPECT_FLOAT_EQ(none.m_RootX.t.x, 0) << weight;
        EXPECT_FLOAT_EQ(none.m_DoFArray[4], 0.2f) << weight;
    }
}

TEST(HumanPoseBlend, AdditiveAppliesTheDeltaInTheDestinationsFrame)
{
    const float4 z90 = AxisAngle(0, 0, 1, kQuarter);
    const float4 x90 = AxisAngle(1, 0, 0, kQuarter);
    const HumanPose below = PoseWith({1, 0, 0, 0}, z90, 0.2f);
    HumanPose delta = PoseWith({1, 0, 0, 0}, x90, 0.1f);
    HumanPoseMask mask = FullHumanPoseMask();
    mask.Set(kMaskFirstMuscleBit + 5, false);
    mask.Set(kMaskRightHandBit, false);

    HumanPose one = below;
    BlendHumanPoseAdditive(one, delta, mask, 1);
    // The delta's (1, 0, 0) scaled by 2 and turned a quarter about Z.
    EXPECT_NEAR(one.m_RootX.t.x, 1, 1e-6f);
    EXPECT_NEAR(one.m_RootX.t.y, 2, 1e-6f);
    ExpectSameRotation(one.m_RootX.q, QuatMul(z90, x90));
    EXPECT_FLOAT_EQ(one.m_RootX.s.x, 2);
    EXPECT_FLOAT_EQ(one.m_DoFArray[4], 0.3f);
    EXPECT_FLOAT_EQ(one.m_DoFArray[5], 0.2f);
    EXPECT_FLOAT_EQ(one.m_RightHandPose.m_DoFArray[19], 0.2f);

    HumanPose twice = below;
    BlendHumanPoseAdditive(twice, delta, mask, 2);
    EXPECT_FLOAT_EQ(twice.m_DoFArray[4], 0.4f);
    EXPECT_NEAR(twice.m_RootX.t.y, 4, 1e-6f);

    HumanPose half = below;
    BlendHumanPoseAdditive(half, delta, mask, 0.5f);
    const float x = 0.5f * x90.x;
    ExpectSameRotation(half.m_RootX.q, QuatMul(z90, float4{x, 0, 0, x90.w} * (1 / std::sqrt(x * x + x90.w * x90.w))));

    HumanPose none = below;
    BlendHumanPoseAdditive(none, delta, mask, 0);
    EXPECT_FLOAT_EQ(none.m_DoFArray[4], 0.2f);
}
