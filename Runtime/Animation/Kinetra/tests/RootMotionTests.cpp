#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "Runtime/Animation/Kinetra/ClipRootMotionCurves.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/RootMotion.h"

using namespace kinetra;
using math::float4;
using math::xform;

namespace rootmotiontests
{
constexpr float kPi = std::numbers::pi_v<float>;

float4 TurnY(float radians)
{
    return {0, std::sin(radians / 2), 0, std::cos(radians / 2)};
}

// Seven sampled curves: translation, then rotation as a turn about y.
using Sample = std::array<float, 7>;

Sample At(float x, float y, float z, float turnY = 0)
{
    const float4 q = TurnY(turnY);
    return {x, y, z, q.x, q.y, q.z, q.w};
}

// A two-second clip whose seven curves are either its root or its motion curves, with their values at
// the clip's start and stop.
struct TestClip
{
    ClipMuscleConstant constant;
    Sample startValues, stopValues;
    ValueDelta deltas[7];

    TestClip(HumanCurveXformBase base, Sample start, Sample stop) : startValues(start), stopValues(stop)
    {
        constant.m_StopTime = 2;
        for (int i = 0; i < 7; ++i)
        {
            constant.m_IndexArray[base + i] = i;
            deltas[i] = {start[i], stop[i]};
        }
        constant.m_ValueArrayDelta.Assign(deltas, 7);
    }
    MotionOutput Evaluate(const ClipSampleInput& input, const Sample& before, const Sample& now, bool human = false)
    {
        MotionOutput output;
        EvaluateRootMotion(constant, input, before.data(), now.data(), output, human);
        return output;
    }
};

// Moves 4 units along x over its two seconds: 2 units a second.
std::unique_ptr<TestClip> Walk(HumanCurveXformBase base = kRootCurveBase)
{
    return std::make_unique<TestClip>(base, At(0, 0, 0), At(4, 0, 0));
}

ClipSampleInput Times(float previous, float now, float speed = 1)
{
    ClipSampleInput input;
    input.m_PreviousTime = previous;
    input.m_Time = now;
    input.m_Speed = speed;
    return input;
}

void ExpectQuat(float4 actual, float4 expected)
{
    // q and -q are the same rotation.
    const float sign = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w < 0
                           ? -1.0f
                           : 1.0f;
    EXPECT_NEAR(actual.x * sign, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y * sign, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z * sign, expected.z, 1e-5f);
    EXPECT_NEAR(actual.w * sign, expected.w, 1e-5f);
}
} // namespace rootmotiontests

using namespace rootmotiontests;

TEST(RootMotion, ClipAtConstantVelocityGivesThatVelocity)
{
    for (HumanCurveXformBase base : {kRootCurveBase, kMotionCurveBase})
    {
        auto clip = Walk(base);
        const MotionOutput out = clip->Evaluate(Times(0.25f, 0.5f), At(1, 0, 0), At(2, 0, 0));
        SCOPED_TRACE(base);
        EXPECT_FLOAT_EQ(out.m_DT, 0.5f);
        EXPECT_FLOAT_EQ(out.m_Velocity.x, 2);
        EXPECT_NEAR(out.m_Velocity.y, 0, 1e-6f);
        EXPECT_FLOAT_EQ(out.m_MotionX.t.x, 2);
        EXPECT_FLOAT_EQ(out.m_MotionStopX.t.x, 4);
        // Motion curves carry no pivot; the root's motion placement pivots unless XZ is loop-blended.
        EXPECT_EQ(out.m_PivotFactor, base == kRootCurveBase ? 1 : 0);
    }
}

TEST(RootMotion, TurningClipGivesItsAngularVelocityAboutY)
{
    TestClip clip(kRootCurveBase, At(0, 0, 0), At(0, 0, 0, kPi / 2));
    const MotionOutput out = clip.Evaluate(Times(0.25f, 0.5f), At(0, 0, 0, kPi / 8), At(0, 0, 0, kPi / 4));
    EXPECT_NEAR(out.m_AngularVelocity.x, 0, 1e-5f);
    EXPECT_NEAR(out.m_AngularVelocity.y, (kPi / 8) / 0.5f, 1e-5f);
    EXPECT_NEAR(out.m_AngularVelocity.z, 0, 1e-5f);
    ExpectQuat(out.m_MotionX.q, TurnY(kPi / 4));
}

TEST(RootMotion, CrossingTheLoopAddsOneStartToStopDisplacement)
{
    struct Case
    {
        float speed;
        float xBefore;
        float xNow;
        float velocity;
    };
    // Forward the clip reads 0.9 then 0.1; backwards 0.1 then 0.9.
    const Case cases[] = {{1, 3.6f, 0.4f, 2}, {-1, 0.4f, 3.6f, -2}};
    for (const Case& c : cases)
    {
        auto clip = Walk();
        clip->constant.m_LoopTime = true;
        const MotionOutput out = clip->Evaluate(Times(0.9f, 1.1f, c.speed), At(c.xBefore, 0, 0), At(c.xNow, 0, 0));
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(out.m_DT, 0.4f, 1e-5f);
        EXPECT_NEAR(out.m_Velocity.x, c.velocity, 1e-4f);
    }

    // Accumulating cycles places the body a whole clip further on.
    auto clip = Walk();
    clip->constant.m_LoopTime = true;
    ClipSampleInput input = Times(0.9f, 1.1f);
    input.m_AccumulateCycles = true;
    EXPECT_NEAR(clip->Evaluate(input, At(3.6f, 0, 0), At(0.4f, 0, 0)).m_MotionX.t.x, 4.4f, 1e-5f);
}

TEST(RootMotion, EqualTimesAndZeroSpeedMoveNothing)
{
    auto clip = Walk();
    const MotionOutput still = clip->Evaluate(Times(0.5f, 0.5f), At(2, 0, 0), At(2, 0, 0));
    EXPECT_EQ(still.m_DT, 0);
    EXPECT_EQ(still.m_Velocity.x, 0);
    EXPECT_EQ(still.m_AngularVelocity.y, 0);

    const MotionOutput stopped = clip->Evaluate(Times(0.25f, 0.5f, 0), At(1, 0, 0), At(2, 0, 0), true);
    EXPECT_EQ(stopped.m_DT, 0);
    EXPECT_EQ(stopped.m_Velocity.x, 0);
    EXPECT_EQ(stopped.m_LeftFootSpeedT, 0);
    EXPECT_EQ(stopped.m_RightFootSpeedQ, 0);
}

TEST(RootMotion, LoopBlendOrientationHoldsTheStartRotation)
{
    TestClip clip(kRootCurveBase, At(0, 0, 0, kPi / 6), At(0, 0, 0, kPi));
    clip.constant.m_LoopBlendOrientation = true;
    const MotionOutput out = clip.Evaluate(Times(0.25f, 0.5f), At(0, 0, 0, kPi / 3), At(0, 0, 0, kPi / 2));
    EXPECT_NEAR(out.m_AngularVelocity.y, 0, 1e-6f);
    for (float4 q : {out.m_MotionX.q, out.m_MotionStartX.q, out.m_MotionStopX.q})
        ExpectQuat(q, TurnY(kPi / 6));
}

TEST(RootMotion, LoopBlendPositionXZStopsHorizontalMotionAndThePivot)
{
    TestClip clip(kRootCurveBase, At(0, 0, 0), At(4, 0, 2));
    clip.constant.m_LoopBlendPositionXZ = true;
    const MotionOutput out = clip.Evaluate(Times(0.25f, 0.5f), At(1, 0, 0.5f), At(2, 0, 1));
    EXPECT_EQ(out.m_Velocity.x, 0);
    EXPECT_EQ(out.m_Velocity.z, 0);
    EXPECT_EQ(out.m_PivotFactor, 0);
}

TEST(RootMotion, KeepOriginalPositionYCancelsTheStartHeight)
{
    for (bool keep : {true, false})
    {
        TestClip clip(kRootCurveBase, At(0, 1.5f, 0), At(4, 1.5f, 0));
        clip.constant.m_KeepOriginalPositionY = keep;
        clip.constant.m_Level = 0;
        const MotionOutput out = clip.Evaluate(Times(0.25f, 0.5f), At(1, 1.5f, 0), At(2, 1.5f, 0));
        EXPECT_FLOAT_EQ(out.m_MotionStartX.t.y, keep ? 0 : 1.5f);
    }
}

TEST(RootMotion, MirrorOnClipAndPlayableCancels)
{
    struct Case
    {
        bool clip;
        bool playable;
        float velocityX;
    };
    const Case cases[] = {{false, false, 2}, {true, true, 2}, {true, false, -2}, {false, true, -2}};
    for (const Case& c : cases)
    {
        auto clip = Walk();
        clip->constant.m_Mirror = c.clip;
        ClipSampleInput input = Times(0.25f, 0.5f);
        input.m_Mirror = c.playable;
        const MotionOutput out = clip->Evaluate(input, At(1, 0, 0), At(2, 0, 0), true);
        SCOPED_TRACE(testing::Message() << c.clip << c.playable);
        EXPECT_FLOAT_EQ(out.m_Velocity.x, c.velocityX);
        EXPECT_FLOAT_EQ(out.m_MotionX.t.x, c.velocityX);
        // Feet without curves ride along with the body: 1 unit in half a second. A mirrored foot is
        // turned half about y, so in its own frame it still moves along +x.
        EXPECT_FLOAT_EQ(out.m_LeftFootSpeedT, 2);
        EXPECT_NEAR(out.m_RightFootX.t.x, 1, 1e-6f);
    }
}

TEST(RootMotion, XformPowerRepeatsTheDisplacement)
{
    xform d;
    d.t = {1, 0, 0, 0};
    d.q = TurnY(kPi / 2);
    const xform twice = XformPower(d, 2);
    EXPECT_NEAR(twice.t.x, 1, 1e-6f);
    EXPECT_NEAR(twice.t.z, -1, 1e-6f);
    ExpectQuat(twice.q, TurnY(kPi));
    EXPECT_EQ(XformPower(d, 0).t.x, 0);

    // Backwards when the cycles or the speed run backwards, forwards when both do.
    xform start, stop, x;
    stop.t = {4, 0, 0, 0};
    x.t = {1, 0, 0, 0};
    EXPECT_FLOAT_EQ(AccumulateLoopCycles(x, start, stop, 2, 1).t.x, 9);
    EXPECT_FLOAT_EQ(AccumulateLoopCycles(x, start, stop, 1, -1).t.x, -3);
    EXPECT_FLOAT_EQ(AccumulateLoopCycles(x, start, stop, -1, -1).t.x, 5);
    EXPECT_FLOAT_EQ(AccumulateLoopCycles(x, start, stop, 0, 1).t.x, 1);
}

TEST(RootMotion, LoopBlendSpreadsTheStartToStopMismatchOverTheCycle)
{
    // The root drifts 4 along x and 1 along z per cycle while the body's placement stays at the start:
    // the loop blend pulls the root back in proportion to the clip position, so it never leaves.
    TestClip clip(kRootCurveBase, At(0, 0, 0), At(4, 0, 1));
    clip.constant.m_LoopTime = true;
    clip.constant.m_LoopBlend = true;
    clip.constant.m_LoopBlendPositionXZ = true;
    clip.constant.m_StopX.t = {4, 0, 1, 0};
    for (float position : {0.25f, 0.5f, 0.75f})
    {
        const MotionOutput out =
            clip.Evaluate(Times(position - 0.1f, position), At(4 * (position - 0.1f), 0, position - 0.1f),
                          At(4 * position, 0, position));
        SCOPED_TRACE(position);
        EXPECT_NEAR(out.m_RootX.t.x, 0, 1e-5f);
        EXPECT_NEAR(out.m_RootX.t.z, 0, 1e-5f);
    }
}
