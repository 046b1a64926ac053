#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "Runtime/Animation/Kinetra/JointAxesConversion.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/tests/support/RotationChecks.h"
#include "Runtime/Animation/Kinetra/tests/support/SkeletonBuilder.h"

using kinetratests::AxisAngle;
using namespace kinetra::skeleton;
using kinetra::math::float4;
using kinetra::math::QuatMul;
using kinetra::math::xform;
using kinetratests::BuildSkeleton;
using kinetratests::SkeletonDescription;

namespace jointaxestests
{
constexpr float kPi = 3.14159265f;

JointAxes Axes(int32_t type, float4 min, float4 max, float4 sign = {1, 1, 1, 1})
{
    JointAxes axes;
    axes.m_Type = type;
    axes.m_LimitMin = min;
    axes.m_LimitMax = max;
    axes.m_Sgn = sign;
    return axes;
}

// A root and one jointed child carrying the given axes.
struct Joint
{
    explicit Joint(const JointAxes& axes)
    {
        SkeletonDescription description;
        description.parents = {-1, 0};
        description.axesIds = {-1, 0};
        description.axes = {axes};
        skeleton = BuildSkeleton(description);
        pose.m_Count = 2;
        pose.m_X.Set(elements.data());
    }
    float4 Read(const float4& q)
    {
        elements[1].q = q;
        return RotationToAxes(*skeleton, pose, 1);
    }
    float4 Write(const float4& values)
    {
        AxesToRotation(*skeleton, pose, values, 1);
        return elements[1].q;
    }
    kinetratests::SkeletonBlob skeleton;
    std::vector<xform> elements = std::vector<xform>(2);
    SkeletonPose pose;
};

void ExpectSameRotation(const float4& a, const float4& b, float tolerance = 1e-4f)
{
    const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(a.x, sign * b.x, tolerance);
    EXPECT_NEAR(a.y, sign * b.y, tolerance);
    EXPECT_NEAR(a.z, sign * b.z, tolerance);
    EXPECT_NEAR(a.w, sign * b.w, tolerance);
}

const float4 kUnitMin{-1, -1, -1, 0}, kUnitMax{1, 1, 1, 0};
} // namespace jointaxestests

using namespace jointaxestests;

TEST(JointAxes, ReadsLimitNormalisedAxisValues)
{
    struct Case
    {
        const char* name;
        JointAxes axes;
        float4 rotation;
        float4 expected;
        float tolerance;
    } const cases[] = {
        {"half turn reads near pi", Axes(kJointAxesTangent, kUnitMin, kUnitMax), {1, 0, 0, 0}, {kPi, 0, 0}, 1e-5f},
        {"half turn, swing after twist",
         Axes(kJointAxesSwingAfterTwist, kUnitMin, kUnitMax),
         {0, 1, 0, 0},
         {0, kPi, 0},
         1e-5f},
        {"below the lower limit's half",
         Axes(kJointAxesTangent, {-0.5f, -1, -1, 0}, {2, 1, 1, 0}),
         AxisAngle(1, 0, 0, -0.25f),
         {-0.5f, 0, 0},
         1e-5f},
        {"half of the upper limit",
         Axes(kJointAxesTangent, {-0.5f, -1, -1, 0}, {2, 1, 1, 0}),
         AxisAngle(1, 0, 0, 1),
         {0.5f, 0, 0},
         1e-5f},
        {"a zero limit reads 0",
         Axes(kJointAxesTangent, {-0.5f, -1, -1, 0}, {0, 1, 1, 0}),
         AxisAngle(1, 0, 0, 1),
         {0, 0, 0},
         1e-6f},
        {"a positive lower limit leaves the value",
         Axes(kJointAxesTangent, {0.5f, -1, -1, 0}, {2, 1, 1, 0}),
         AxisAngle(1, 0, 0, -0.25f),
         {-0.25f, 0, 0},
         1e-5f},
        {"a negative sign reverses the axis",
         Axes(kJointAxesTwistAfterSwing, kUnitMin, kUnitMax, {1, -1, 1, 1}),
         AxisAngle(0, 1, 0, 0.3f),
         {0, -0.3f, 0},
         1e-5f},
        {"euler angles, X first",
         Axes(kJointAxesEuler, kUnitMin, kUnitMax),
         QuatMul(QuatMul(AxisAngle(0, 0, 1, 0.3f), AxisAngle(0, 1, 0, 0.4f)), AxisAngle(1, 0, 0, 0.5f)),
         {0.5f, 0.4f, 0.3f},
         1e-5f},
        {"euler angles ignore the sign",
         Axes(kJointAxesEuler, kUnitMin, kUnitMax, {-1, -1, -1, 1}),
         AxisAngle(0, 0, 1, 0.3f),
         {0, 0, 0.3f},
         1e-5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Joint joint(c.axes);
        const float4 values = joint.Read(c.rotation);
        EXPECT_NEAR(values.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(values.y, c.expected.y, c.tolerance);
        EXPECT_NEAR(values.z, c.expected.z, c.tolerance);
    }
}

TEST(JointAxes, WritesRotationsFromAxisValues)
{
    struct Case
    {
        const char* name;
        JointAxes axes;
        float4 values;
        float4 expected;
    } const cases[] = {
        // 4 rad wraps to 4 - 2 pi before halving: the same turn.
        {"past the half turn wraps", Axes(kJointAxesTangent, kUnitMin, {4, 1, 1, 0}), {1, 0, 0}, AxisAngle(1, 0, 0, 4)},
        {"a negative sign turns the other way",
         Axes(kJointAxesSwingAfterTwist, kUnitMin, {1, 2, 1, 0}, {1, -1, 1, 1}),
         {0, 0.3f, 0},
         AxisAngle(0, 1, 0, -0.6f)},
        {"the lower limit scales negative values",
         Axes(kJointAxesTangent, {-1, -1, -0.5f, 0}, kUnitMax),
         {0, 0, -1},
         AxisAngle(0, 0, 1, -0.5f)},
        {"euler angles are radians",
         Axes(kJointAxesEuler, {-2, -2, -2, 0}, {2, 2, 2, 0}),
         {0.5f, 0.4f, 0.3f},
         QuatMul(QuatMul(AxisAngle(0, 0, 1, 0.3f), AxisAngle(0, 1, 0, 0.4f)), AxisAngle(1, 0, 0, 0.5f))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Joint joint(c.axes);
        joint.elements[1].t = {5, 6, 7, 0};
        ExpectSameRotation(joint.Write(c.values), c.expected);
        EXPECT_FLOAT_EQ(joint.elements[1].t.y, 6);
    }
}

TEST(JointAxes, PreAndPostRotationsFrameTheJoint)
{
    JointAxes axes = Axes(kJointAxesTangent, kUnitMin, kUnitMax);
    axes.m_PreQ = AxisAngle(0, 0, 1, kPi / 2);
    axes.m_PostQ = AxisAngle(0, 1, 0, 0.7f);
    Joint joint(axes);
    // A turn about the joint's X, seen in the node's space.
    const float4 inJoint = AxisAngle(1, 0, 0, 0.5f);
    const float4 q = joint.Write({0.5f, 0, 0});
    ExpectSameRotation(q, QuatMul(QuatMul(axes.m_PreQ, inJoint), kinetra::math::QuatConj(axes.m_PostQ)));
    const float4 values = joint.Read(q);
    EXPECT_NEAR(values.x, 0.5f, 1e-5f);
    EXPECT_NEAR(values.y, 0, 1e-5f);
}

TEST(JointAxes, EulerGimbalLockPutsTheRemainingTurnIntoX)
{
    Joint joint(Axes(kJointAxesEuler, kUnitMin, kUnitMax));
    for (float pitch : {kPi / 2, -kPi / 2})
    {
        SCOPED_TRACE(pitch);
        const float4 q =
            QuatMul(QuatMul(AxisAngle(0, 0, 1, 0.3f), AxisAngle(0, 1, 0, pitch)), AxisAngle(1, 0, 0, 0.5f));
        const float4 values = joint.Read(q);
        EXPECT_FLOAT_EQ(values.z, 0);
        EXPECT_NEAR(values.y, pitch, 2e-3f);
        ExpectSameRotation(joint.Write(values), q, 2e-3f);
    }
}

TEST(JointAxes, NodesWithoutAxesUseTheTangentForm)
{
    auto skeleton = BuildSkeleton(std::vector<int32_t>{-1, 0});
    // On the heap, as a pose's elements are: the pose reaches them only through an offset.
    std::vector<xform> elements(2);
    SkeletonPose pose;
    pose.m_Count = 2;
    pose.m_X.Set(elements.data());
    elements[1].q = {0.1f, 0.2f, 0.3f, 0.5f};
    const float4 values = RotationToAxes(*skeleton, pose, 1);
    EXPECT_FLOAT_EQ(values.x, 0.2f);
    EXPECT_FLOAT_EQ(values.y, 0.4f);
    EXPECT_FLOAT_EQ(values.z, 0.6f);
    AxesToRotation(*skeleton, pose, {1, 2, 2, 0}, 1);
    EXPECT_NEAR(elements[1].q.x, 1.0f / std::sqrt(10.0f), 1e-6f);
    EXPECT_NEAR(elements[1].q.w, 1.0f / std::sqrt(10.0f), 1e-6f);
}

TEST(JointAxes, RotationsRoundTripThroughMuscleValues)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    for (int32_t type : {kJointAxesTangent, kJointAxesSwingAfterTwist, kJointAxesTwistAfterSwing})
    {
        JointAxes axes = Axes(type, {-1.2f, -0.8f, -2, 0}, {0.9f, 1.5f, 2.5f, 0}, {1, -1, 1, 1});
        axes.m_PreQ = AxisAngle(1, 2, 3, 0.6f);
        axes.m_PostQ = AxisAngle(-2, 1, 0.5f, 0.9f);
        Joint joint(axes);
        for (int i = 0; i < 20; ++i)
        {
            SCOPED_TRACE(testing::Message() << "type " << type << " sample " << i);
            const float4 q = AxisAngle(unit(random), unit(random), unit(random) + 0.1f, 2.5f * unit(random));
            const float4 values = joint.Read(q);
            ExpectSameRotation(joint.Write(values), q, 2e-4f);
            const float4 again = joint.Read(joint.elements[1].q);
            EXPECT_NEAR(again.x, values.x, 2e-4f);
            EXPECT_NEAR(again.y, values.y, 2e-4f);
            EXPECT_NEAR(again.z, values.z, 2e-4f);
        }
    }
}
