#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Animation/Kinetra/JointAxesConversion.h"
#include "Runtime/Animation/Kinetra/LimbTwist.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/tests/support/HumanoidBuilder.h"
#include "Runtime/Animation/Kinetra/tests/support/RotationChecks.h"

using kinetratests::AxisAngle;
using namespace kinetra::human;
using kinetra::math::float4;
using kinetra::math::xform;
using kinetra::skeleton::SkeletonPose;
using kinetratests::BuildHumanoid;
using kinetratests::Humanoid;

namespace limbtwisttests
{
void ExpectRotation(const float4& q, const float4& expected, float tolerance = 1e-4f)
{
    kinetratests::ExpectSameRotation(q, expected, tolerance);
}

float4 BoneAxis(const float4& q)
{
    return kinetra::math::QuatRotate(q, {1, 0, 0, 0});
}

// The humanoid with its left arm turned through its muscles.
struct Arm
{
    Arm() : humanoid(BuildHumanoid()), localX(Count()), globalX(Count()), scratchX(Count())
    {
        for (auto [pose, x] :
             {std::pair{&local, &localX}, std::pair{&global, &globalX}, std::pair{&scratch, &scratchX}})
        {
            pose->m_Count = Count();
            pose->m_X.Set(x->data());
        }
        kinetra::skeleton::CopySkeletonPose(*humanoid.human->defaultPose, local);
        kinetra::skeleton::AxesToRotation(humanoid.Skeleton(), local, {0.3f, 0.4f, 0.2f, 0}, Node(kLeftUpperArm));
        kinetra::skeleton::AxesToRotation(humanoid.Skeleton(), local, {0.4f, 0.2f, -0.3f, 0}, Node(kLeftLowerArm));
        kinetra::skeleton::AxesToRotation(humanoid.Skeleton(), local, {0.2f, 0.1f, 0.3f, 0}, Node(kLeftHand));
        Update();
    }
    uint32_t Count() const { return humanoid.Skeleton().m_Count; }
    int32_t Node(int32_t bone) const { return humanoid.Node(bone); }
    void Update() { kinetra::skeleton::LocalToGlobalPose(humanoid.Skeleton(), local, global); }
    Humanoid humanoid;
    std::vector<xform> localX, globalX, scratchX;
    SkeletonPose local, global, scratch;
};
} // namespace limbtwisttests

using namespace limbtwisttests;

TEST(LimbTwist, ShareKeepsPartOfTheTwistAndTheChildsOrientation)
{
    for (float share : {1.0f, 0.5f, 0.0f})
    {
        SCOPED_TRACE(share);
        Arm arm;
        const std::vector<xform> before = arm.globalX;
        const float twistBefore =
            kinetra::skeleton::RotationToAxes(arm.humanoid.Skeleton(), arm.local, arm.Node(kLeftLowerArm)).x;
        DistributeLimbTwist(*arm.humanoid.human, arm.local, arm.scratch, kLeftLowerArm, kLeftHand, &share);
        arm.Update();
        const float twist =
            kinetra::skeleton::RotationToAxes(arm.humanoid.Skeleton(), arm.local, arm.Node(kLeftLowerArm)).x;
        EXPECT_NEAR(twist, share * twistBefore, 1e-4f);
        ExpectRotation(arm.globalX[arm.Node(kLeftHand)].q, before[arm.Node(kLeftHand)].q);
        const float4 axis = BoneAxis(arm.globalX[arm.Node(kLeftLowerArm)].q);
        const float4 axisBefore = BoneAxis(before[arm.Node(kLeftLowerArm)].q);
        EXPECT_NEAR(kinetra::math::Dot3(axis, axisBefore), 1, 1e-5f);
        if (share == 1)
            ExpectRotation(arm.globalX[arm.Node(kLeftLowerArm)].q, before[arm.Node(kLeftLowerArm)].q, 1e-5f);
    }
}

TEST(LimbTwist, AllLimbsKeepTheirEndOrientations)
{
    Arm arm;
    const std::vector<xform> before = arm.globalX;
    DistributeAllLimbTwists(*arm.humanoid.human, arm.local, arm.scratch);
    arm.Update();
    for (int32_t bone : {kLeftHand, kRightHand, kLeftFoot, kRightFoot})
        ExpectRotation(arm.globalX[arm.Node(bone)].q, before[arm.Node(bone)].q);
    const float twist =
        kinetra::skeleton::RotationToAxes(arm.humanoid.Skeleton(), arm.local, arm.Node(kLeftUpperArm)).x;
    EXPECT_LT(std::abs(twist), 0.3f);
}

TEST(LimbTwist, EndTwistMovesIntoTheMiddleBone)
{
    Arm arm;
    const int32_t hand = arm.Node(kLeftHand), forearm = arm.Node(kLeftLowerArm);
    arm.localX[hand].q = AxisAngle(1, 0, 0, 0.7f);
    arm.Update();
    const std::vector<xform> before = arm.globalX;
    TransferEndTwist(*arm.humanoid.human, arm.local, arm.scratch, kLeftLowerArm, kLeftHand, 1, 0.05f);
    arm.Update();
    ExpectRotation(arm.globalX[hand].q, before[hand].q);
    EXPECT_NEAR(kinetra::math::Dot3(BoneAxis(arm.globalX[forearm].q), BoneAxis(before[forearm].q)), 1, 1e-5f);
    // The hand keeps almost none of its own twist.
    const float4 q = arm.localX[hand].q;
    EXPECT_LT(std::abs(2 * std::atan(q.x / q.w)), 0.05f);

    Arm still;
    still.localX[hand].q = AxisAngle(1, 0, 0, 0.0005f); // below 0.05 degrees
    const float4 forearmBefore = still.localX[forearm].q, handBefore = still.localX[hand].q;
    TransferEndTwist(*still.humanoid.human, still.local, still.scratch, kLeftLowerArm, kLeftHand, 1, 0.05f);
    EXPECT_FLOAT_EQ(still.localX[forearm].q.x, forearmBefore.x);
    EXPECT_FLOAT_EQ(still.localX[hand].q.x, handBefore.x);
}

TEST(LimbTwist, EndEffectorTakesTheWorldRotation)
{
    Arm arm;
    const float4 wanted = AxisAngle(1, 1, 0, 0.8f);
    SetEndEffectorRotation(*arm.humanoid.human, wanted, 2, arm.local, arm.global, arm.scratch);
    arm.Update();
    ExpectRotation(arm.globalX[arm.Node(kLeftHand)].q, wanted);
    const GoalChain chain = GetGoalChain(3);
    EXPECT_EQ(chain.top, kRightUpperArm);
    EXPECT_EQ(chain.end, kRightHand);
}
