#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"
#include "Runtime/Animation/Kinetra/HumanPoseToSkeleton.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/tests/support/HumanoidBuilder.h"
#include "Runtime/Animation/Kinetra/tests/support/RotationChecks.h"

using kinetratests::AxisAngle;
using kinetratests::ExpectSameRotation;
using namespace kinetra::human;
using kinetra::math::float4;
using kinetra::math::xform;
using kinetra::skeleton::SkeletonPose;
using kinetratests::BuildHumanoid;
using kinetratests::Humanoid;

namespace posetoskeletontests
{
struct Poses
{
    explicit Poses(const Humanoid& humanoid) : localX(humanoid.Skeleton().m_Count), globalX(humanoid.Skeleton().m_Count)
    {
        local.m_Count = global.m_Count = humanoid.Skeleton().m_Count;
        local.m_X.Set(localX.data());
        global.m_X.Set(globalX.data());
    }
    std::vector<xform> localX, globalX;
    SkeletonPose local, global;
};

void ExpectNear3(const float4& a, const float4& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

HumanPose Neutral()
{
    HumanPose pose;
    InitHumanPose(pose);
    return pose;
}
} // namespace posetoskeletontests

using namespace posetoskeletontests;

TEST(HumanConstant, RefusesDescriptionsTheKernelsCannotTrust)
{
    struct Case
    {
        const char* name;
        std::function<void(Humanoid&)> damage;
        bool usable;
    } const cases[] = {
        {"whole", [](Humanoid&) {}, true},
        {"without chest, neck and shoulders", nullptr, true},
        {"a parent after its child", [](Humanoid& h) { h.human->skeleton->m_Node[2].m_ParentId = 5; }, false},
        {"a second root", [](Humanoid& h) { h.human->skeleton->m_Node[3].m_ParentId = -1; }, false},
        {"a bone past the last node", [](Humanoid& h) { h.human->boneNodeIndex[kJaw] = 500; }, false},
        {"no left hand", [](Humanoid& h) { h.human->boneNodeIndex[kLeftHand] = -1; }, false},
        {"the hips on the root node", [](Humanoid& h) { h.human->boneNodeIndex[kHips] = 0; }, false},
        {"no nodes", [](Humanoid& h) { h.human->skeleton->m_Count = 0; }, false},
        {"a finger past the last node", [](Humanoid& h) { h.human->rightHand->m_HandBoneIndex[4] = 999; }, false},
        {"an absent finger bone is fine", [](Humanoid& h) { h.human->leftHand->m_HandBoneIndex[4] = -1; }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Humanoid humanoid = c.damage ? BuildHumanoid() : BuildHumanoid({false, false, false});
        if (c.damage)
            c.damage(humanoid);
        EXPECT_EQ(IsHumanConstantUsable(*humanoid.human), c.usable);
    }
}

TEST(HumanPoseToSkeleton, MissingBonesHandTheirMusclesOn)
{
    const Humanoid whole = BuildHumanoid();
    const Humanoid lacking = BuildHumanoid({false, false, false});
    HumanPose pose = Neutral();
    for (int32_t i = 0; i < 12; ++i)
        pose.m_DoFArray[i] = 0.05f * float(i + 1);
    pose.m_DoFArray[34] = 0.4f;
    pose.m_DoFArray[35] = 0.8f;
    pose.m_DoFArray[36] = 0.1f;
    pose.m_DoFArray[37] = 0.2f;
    pose.m_DoFArray[44] = -0.8f;

    HumanPose folded = pose;
    FoldMissingBoneMuscles(*lacking.human, folded);
    EXPECT_FLOAT_EQ(folded.m_DoFArray[9], 0.5f + 0.35f);   // head nod takes the neck nod
    EXPECT_FLOAT_EQ(folded.m_DoFArray[2], 0.15f + 0.3f);   // spine twist takes the chest twist
    EXPECT_FLOAT_EQ(folded.m_DoFArray[36], 0.1f + 0.06f);  // 15 % of the shoulder's down-up
    EXPECT_FLOAT_EQ(folded.m_DoFArray[37], 0.2f + 0.225f); // 28.125 % of its front-back
    EXPECT_FLOAT_EQ(folded.m_DoFArray[46], -0.225f);
    for (int32_t gone : {3, 4, 5, 6, 7, 8, 34, 35, 43, 44})
        EXPECT_FLOAT_EQ(folded.m_DoFArray[gone], 0) << gone;
    HumanPose kept = pose;
    FoldMissingBoneMuscles(*whole.human, kept);
    EXPECT_FLOAT_EQ(kept.m_DoFArray[6], pose.m_DoFArray[6]);
    EXPECT_FLOAT_EQ(kept.m_DoFArray[36], 0.1f);

    // The remaining head turns as the whole body's head does with the summed muscles.
    Poses onLacking(lacking), onWhole(whole);
    HumanPose work = Neutral();
    HumanPoseToSkeletonPose(*lacking.human, pose, nullptr, xform{}, work, onLacking.local, onLacking.global);
    HumanPose summed = Neutral();
    for (int32_t i = 0; i < 3; ++i)
    {
        summed.m_DoFArray[9 + i] = pose.m_DoFArray[9 + i] + pose.m_DoFArray[6 + i];
        summed.m_DoFArray[i] = pose.m_DoFArray[i] + pose.m_DoFArray[3 + i];
    }
    for (int32_t bone : {kHead, kSpine})
    {
        kinetra::skeleton::CopySkeletonPose(*whole.human->defaultPose, onWhole.local);
        MusclesToBoneRotation(*whole.human, summed, onWhole.local, bone);
        ExpectSameRotation(onLacking.localX[lacking.Node(bone)].q, onWhole.localX[whole.Node(bone)].q);
        EXPECT_GT(std::abs(onLacking.localX[lacking.Node(bone)].q.x), 0.1f) << bone;
    }
}

TEST(HumanPoseToSkeleton, MassCentreAndBodyOrientation)
{
    Humanoid humanoid = BuildHumanoid();
    Poses poses(humanoid);
    kinetra::skeleton::LocalToGlobalPose(humanoid.Skeleton(), *humanoid.human->defaultPose, poses.global);
    struct Case
    {
        const char* name;
        int32_t massBone; // the only bone with mass, or -1 for none
        float4 centre;
    } const cases[] = {
        {"head", kHead, {0, 1.6f, 0, 0}},
        {"hips between the legs and the spine", kHips, {0, 3.1f / 3, 0, 0}},
        {"left upper arm to its forearm", kLeftUpperArm, {-0.3f, 1.45f, 0, 0}},
        {"no mass keeps the hips", -1, {0, 1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (float& mass : humanoid.human->segmentMass)
            mass = 0;
        if (c.massBone != -1)
            humanoid.human->segmentMass[c.massBone] = 2;
        const xform root = ComputeHumanRootX(*humanoid.human, poses.global);
        ExpectNear3(root.t, c.centre);
        ExpectSameRotation(root.q, {0, 0, 0, 1});
    }

    // The whole body turned a quarter about Y turns the body orientation with it.
    std::vector<xform> turnedLocal(poses.localX.size());
    kinetra::skeleton::SkeletonPose turned;
    turned.m_Count = static_cast<uint32_t>(turnedLocal.size());
    turned.m_X.Set(turnedLocal.data());
    kinetra::skeleton::CopySkeletonPose(*humanoid.human->defaultPose, turned);
    turnedLocal[0].q = AxisAngle(0, 1, 0, float(M_PI / 2));
    kinetra::skeleton::LocalToGlobalPose(humanoid.Skeleton(), turned, poses.global);
    ExpectSameRotation(ComputeBodyOrientation(*humanoid.human, poses.global), turnedLocal[0].q);

    // Coincident joints leave the orientation finite.
    for (xform& x : poses.globalX)
        x.t = {0, 1, 0, 0};
    const float4 q = ComputeBodyOrientation(*humanoid.human, poses.global);
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.w));
}

TEST(HumanPoseToSkeleton, PlacesTheMassCentreOnTheRootTransform)
{
    const Humanoid humanoid = BuildHumanoid();
    Poses poses(humanoid);
    HumanPose pose = Neutral();
    pose.m_RootX = {{0.1f, 0.9f, 0.2f, 0}, AxisAngle(0, 1, 0, 0.5f), {1, 1, 1, 1}};
    for (int32_t i = 0; i < 52; ++i)
        pose.m_DoFArray[i] = 0.3f * std::sin(float(i));
    const xform root{{1, 0, 2, 0}, AxisAngle(0, 1, 0, -0.3f), {1, 1, 1, 1}};
    HumanPose work = Neutral();
    HumanPoseToSkeletonPose(*humanoid.human, pose, nullptr, root, work, poses.local, poses.global);

    const xform expectedRoot = kinetra::math::XformMul(root, pose.m_RootX);
    ExpectNear3(work.m_RootX.t, expectedRoot.t);
    kinetra::skeleton::LocalToGlobalPose(humanoid.Skeleton(), poses.local, poses.global);
    const xform body = ComputeHumanRootX(*humanoid.human, poses.global);
    ExpectNear3(body.t, work.m_RootX.t, 1e-4f);
    // Hips-to-shoulders and left-to-right are not quite perpendicular once the spine bends.
    ExpectSameRotation(body.q, work.m_RootX.q, 2e-2f);
}

TEST(HumanPoseToSkeleton, FootGoalsMoveFromTheSoleToTheAnkle)
{
    Humanoid humanoid = BuildHumanoid();
    humanoid.human->bodyScale = 1.5f;
    Poses poses(humanoid);
    HumanPose pose = Neutral();
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = {{1, 0, 0, 0}, AxisAngle(0, 0, 1, float(M_PI / 2)), {2, 2, 2, 1}};
    HumanPose goals = pose;
    goals.m_GoalArray[1].m_X.t = {0, 0, 1, 0};
    HumanPose work = Neutral();
    HumanPoseToSkeletonPose(*humanoid.human, pose, nullptr, xform{}, work, poses.local, poses.global);
    // 1.5 x (1, 0, 0), then the foot's 0.1 times scale 2 along the goal's -x, which the quarter turn points to -y.
    ExpectNear3(work.m_GoalArray[0].m_X.t, {1.5f, -0.2f, 0, 0});
    ExpectNear3(work.m_GoalArray[2].m_X.t, {1.5f, 0, 0, 0});
    ExpectNear3(work.m_GoalArray[3].m_X.t, {1.5f, 0, 0, 0});

    // Goals come from the second pose when one is given.
    HumanPoseToSkeletonPose(*humanoid.human, pose, &goals, xform{}, work, poses.local, poses.global);
    ExpectNear3(work.m_GoalArray[1].m_X.t, {0, -0.2f, 1.5f, 0});
}

TEST(HumanPoseToSkeleton, TranslationDoFsShiftBonesInTheirReferenceFrame)
{
    Humanoid humanoid = BuildHumanoid();
    Poses poses(humanoid), scratch(humanoid);
    kinetra::skeleton::CopySkeletonPose(*humanoid.human->defaultPose, poses.local);
    const int32_t hips = humanoid.Node(kHips), spine = humanoid.Node(kSpine);
    poses.localX[hips].q = AxisAngle(0, 0, 1, float(M_PI / 2));
    HumanPose pose = Neutral();
    pose.m_TDoFArray[0] = {0.1f, 0, 0};
    ApplyTranslationDoFs(*humanoid.human, pose, poses.local, scratch.local);
    // The offset is along the hips' own x: in the hips' frame the spine moves by (0.1, 0, 0).
    ExpectNear3(poses.localX[spine].t, {0.1f, 0.1f, 0, 0});
    ExpectNear3(poses.localX[humanoid.Node(kChest)].t, {0, 0.15f, 0, 0});
}

TEST(HumanPoseToSkeleton, UnriggedHandsKeepTheirDefaultFingers)
{
    Humanoid humanoid = BuildHumanoid();
    humanoid.human->leftHandRigged = 0;
    Poses poses(humanoid);
    HumanPose pose = Neutral();
    for (float& v : pose.m_LeftHandPose.m_DoFArray)
        v = 0.5f;
    for (float& v : pose.m_RightHandPose.m_DoFArray)
        v = 0.5f;
    HumanPose work = Neutral();
    HumanPoseToSkeletonPose(*humanoid.human, pose, nullptr, xform{}, work, poses.local, poses.global);
    const int32_t left = humanoid.human->leftHand->m_HandBoneIndex[3];
    const int32_t right = humanoid.human->rightHand->m_HandBoneIndex[3];
    ExpectSameRotation(poses.localX[left].q, {0, 0, 0, 1});
    EXPECT_GT(std::abs(poses.localX[right].q.z), 0.1f);
}
