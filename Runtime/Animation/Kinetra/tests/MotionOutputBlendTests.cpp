#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "Runtime/Animation/Kinetra/ClipHumanPose.h"
#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/MotionOutput.h"

using namespace kinetra;
using math::float4;
using math::xform;

namespace motionoutputblendtests
{
const float4 kTurn{0, 0.38268343f, 0, 0.9238795f}; // 45 degrees about y

void ExpectNear(const float4& value, const float4& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(value.x, expected.x, tolerance);
    EXPECT_NEAR(value.y, expected.y, tolerance);
    EXPECT_NEAR(value.z, expected.z, tolerance);
    EXPECT_NEAR(value.w, expected.w, tolerance);
}

MotionOutput Moving(float4 velocity, float4 q)
{
    MotionOutput m;
    m.m_Velocity = velocity;
    m.m_MotionX = xform{velocity, q, float4{1, 1, 1, 1}};
    m.m_LeftFootX.q = q;
    m.m_HumanRootX.q = q;
    return m;
}

TEST(MotionOutputBlend, OppositeSignedRotationsAverageToTheSameRotation)
{
    const human::HumanPoseMask all = human::FullHumanPoseMask();
    MotionOutput sum;
    ClearMotionOutput(sum);
    AddMotionOutput(sum, Moving({2, 0, 0, 0}, kTurn), true, true, all, 0.5f);
    AddMotionOutput(sum, Moving({4, 0, 0, 0}, float4{0, 0, 0, 0} - kTurn), true, true, all, 0.5f);
    NormalizeMotionOutput(sum, true, true, all, 1.0f);
    ExpectNear(sum.m_MotionX.q, kTurn);
    ExpectNear(sum.m_HumanRootX.q, kTurn);
    ExpectNear(sum.m_Velocity, {3, 0, 0, 0});
}

TEST(MotionOutputBlend, MissingWeightIsFilledWithTheIdentityAndMotionStaysScaled)
{
    const human::HumanPoseMask all = human::FullHumanPoseMask();
    MotionOutput sum;
    sum.m_DT = 0.125f;
    ClearMotionOutput(sum);
    EXPECT_EQ(sum.m_DT, 0.125f);
    EXPECT_EQ(sum.m_MotionX.q.w, 0.0f);
    MotionOutput input = Moving({4, 0, 8, 0}, kTurn);
    input.m_BlendScalar = 2;
    input.m_PivotFactor = 3;
    AddMotionOutput(sum, input, true, true, all, 0.25f);
    NormalizeMotionOutput(sum, true, true, all, 0.25f);
    ExpectNear(sum.m_Velocity, {1, 0, 2, 0});
    ExpectNear(sum.m_MotionX.t, {1, 0, 2, 0});
    ExpectNear(sum.m_MotionX.q, math::QuatNormalize(kTurn * 0.25f + float4{0, 0, 0, 0.75f}));
    EXPECT_FLOAT_EQ(sum.m_BlendScalar, 2);
    EXPECT_FLOAT_EQ(sum.m_PivotFactor, 3);

    // Nothing summed: the rotations become the identity and the scalars stay undivided.
    MotionOutput none;
    ClearMotionOutput(none);
    NormalizeMotionOutput(none, true, true, all, 0);
    ExpectNear(none.m_RootX.q, {0, 0, 0, 1});
    ExpectNear(none.m_RightFootX.q, {0, 0, 0, 1});
}

TEST(MotionOutputBlend, FootSpeedsAreTheInputsMaximaAndNeedTheHumanFlag)
{
    const human::HumanPoseMask all = human::FullHumanPoseMask();
    MotionOutput a, b;
    a.m_LeftFootSpeedT = 3;
    a.m_RightFootSpeedQ = 1;
    b.m_LeftFootSpeedT = 2;
    b.m_RightFootSpeedQ = 5;
    b.m_PivotFactor = 1;
    b.m_LeftFootX.t = {1, 0, 0, 0};
    MotionOutput sum;
    ClearMotionOutput(sum);
    AddMotionOutput(sum, a, false, true, all, 0.9f);
    AddMotionOutput(sum, b, false, true, all, 0.1f);
    EXPECT_EQ(sum.m_LeftFootSpeedT, 3.0f);
    EXPECT_EQ(sum.m_RightFootSpeedQ, 5.0f);

    MotionOutput generic;
    ClearMotionOutput(generic);
    AddMotionOutput(generic, b, true, false, all, 1);
    EXPECT_EQ(generic.m_LeftFootSpeedT, 0.0f);
    EXPECT_EQ(generic.m_LeftFootX.t.x, 0.0f);
    EXPECT_EQ(generic.m_PivotFactor, 0.0f);
}

TEST(MotionOutputBlend, LerpCopiesAtOneAndOnlyRenormalisesAtZero)
{
    const human::HumanPoseMask all = human::FullHumanPoseMask();
    MotionOutput source = Moving({4, 0, 0, 0}, kTurn);
    source.m_LeftFootSpeedT = 2;
    source.m_MotionX.s = {2, 2, 2, 1};
    for (const float w : {1.0f, 1.5f})
    {
        MotionOutput destination = Moving({1, 0, 0, 0}, float4{0, 0, 0, 2});
        LerpMotionOutput(destination, source, true, true, all, w);
        EXPECT_EQ(std::memcmp(&destination.m_MotionX, &source.m_MotionX, sizeof(xform)), 0);
        EXPECT_EQ(destination.m_Velocity.x, 4.0f);
    }
    MotionOutput destination = Moving({1, 0, 0, 0}, float4{0, 0, 0, 2});
    LerpMotionOutput(destination, source, true, true, all, 0);
    ExpectNear(destination.m_MotionX.q, {0, 0, 0, 1});
    ExpectNear(destination.m_MotionX.s, {1, 1, 1, 1});
    EXPECT_EQ(destination.m_Velocity.x, 1.0f);
    EXPECT_EQ(destination.m_LeftFootSpeedT, 2.0f);

    MotionOutput half = Moving({0, 0, 0, 0}, float4{0, 0, 0, 1});
    LerpMotionOutput(half, source, true, true, all, 0.5f);
    ExpectNear(half.m_Velocity, {2, 0, 0, 0});
    ExpectNear(half.m_MotionX.s, {1.5f, 1.5f, 1.5f, 1});
    ExpectNear(half.m_MotionX.q, math::QuatNormalize(float4{0, 0, 0, 1} + (kTurn - float4{0, 0, 0, 1}) * 0.5f));
}

TEST(MotionOutputConversions, DeltasAndVelocitiesRoundTrip)
{
    MotionOutput m;
    m.m_DT = 0.5f;
    m.m_Velocity = {2, 0, 4, 0};
    m.m_AngularVelocity = {0, std::numbers::pi_v<float>, 0, 0};
    ExpectNear(DeltaTranslationFromVelocity(m), {1, 0, 2, 0});
    // A quarter turn about y.
    ExpectNear(DeltaRotationFromAngularVelocity(m), {0, 0.70710677f, 0, 0.70710677f});
    MotionOutput back;
    back.m_DT = 0.5f;
    VelocitiesFromDelta(back, xform{float4{1, 0, 2, 7}, float4{0, 0.70710677f, 0, 0.70710677f}, float4{1, 1, 1, 1}});
    ExpectNear(back.m_Velocity, {2, 0, 4, 0});
    ExpectNear(back.m_AngularVelocity, m.m_AngularVelocity, 1e-4f);
    back.m_DT = 0;
    VelocitiesFromDelta(back, xform{float4{1, 0, 2, 0}, kTurn, float4{1, 1, 1, 1}});
    ExpectNear(back.m_Velocity, {0, 0, 0, 0});
    ExpectNear(back.m_AngularVelocity, {0, 0, 0, 0});
}

// A looping clip with loop blend whose only human curves are the first muscle's and whose delta pose
// moves that muscle by 1 and turns the root.
struct LoopingClip
{
    Clip clip;
    ClipMuscleConstant constant;
    LoopingClip()
    {
        constant.m_Clip.Set(&clip);
        constant.m_LoopTime = true;
        constant.m_LoopBlend = true;
        constant.m_IndexArray[42] = 0;
        human::InitHumanPose(constant.m_DeltaPose);
        constant.m_DeltaPose.m_DoFArray[0] = 1;
        constant.m_DeltaPose.m_GoalArray[0].m_X.t = {0, 0, 2, 0};
    }
};

TEST(ExtractClipHumanPose, LoopBlendAddsTheDeltaPoseByTheClipPosition)
{
    LoopingClip clip;
    MotionOutput motion;
    motion.m_RootX.t = {5, 0, 0, 0};
    const float values[1] = {0.25f};
    struct Case
    {
        float time, muscle, goalZ;
    } const cases[] = {{0, 0.25f, 0}, {0.5f, 0.75f, 1}, {0.999999f, 1.25f, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        ClipSampleInput input;
        input.m_Time = c.time;
        human::HumanPose pose;
        human::InitHumanPose(pose);
        ExtractClipHumanPose(clip.constant, input, values, motion, pose);
        EXPECT_NEAR(pose.m_DoFArray[0], c.muscle, 1e-5f);
        // The goals follow the motion root.
        ExpectNear(pose.m_RootX.t, {5, 0, 0, 0});
        ExpectNear(pose.m_GoalArray[0].m_X.t, {5, 0, c.goalZ, 0}, 1e-5f);
    }
}

TEST(ExtractClipHumanPose, MirrorIsTheClipsFlagAgainstTheInputs)
{
    LoopingClip clip;
    clip.constant.m_LoopBlend = false;
    clip.constant.m_IndexArray[42] = -1;
    clip.constant.m_IndexArray[14] = 0; // the left foot goal's x
    const float values[1] = {0.5f};
    for (const bool clipMirror : {false, true})
        for (const bool inputMirror : {false, true})
        {
            clip.constant.m_Mirror = clipMirror;
            ClipSampleInput input;
            input.m_Mirror = inputMirror;
            human::HumanPose pose;
            human::InitHumanPose(pose);
            ExtractClipHumanPose(clip.constant, input, values, MotionOutput{}, pose);
            const bool mirrored = clipMirror != inputMirror;
            EXPECT_NEAR(pose.m_GoalArray[mirrored ? 1 : 0].m_X.t.x, mirrored ? -0.5f : 0.5f, 1e-6f);
        }
}
} // namespace motionoutputblendtests
