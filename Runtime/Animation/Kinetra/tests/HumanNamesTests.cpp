#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Animation/Kinetra/HandSkeleton.h"
#include "Runtime/Animation/Kinetra/HumanPoseMask.h"
#include "Runtime/Animation/Kinetra/tests/support/SkeletonBuilder.h"

using namespace kinetra::human;
using kinetra::math::float4;
using kinetra::math::xform;

TEST(HumanNames, NamesBonesMusclesAndFingers)
{
    EXPECT_STREQ(GetHumanBoneName(kHips), "Hips");
    EXPECT_STREQ(GetHumanBoneName(kRightShoulder), "RightShoulder");
    EXPECT_STREQ(GetHumanBoneName(kJaw), "Jaw");
    EXPECT_STREQ(GetMuscleName(0), "Spine Front-Back");
    EXPECT_STREQ(GetMuscleName(21), "Left Lower Leg Stretch");
    EXPECT_STREQ(GetMuscleName(51), "Right Hand In-Out");
    EXPECT_STREQ(GetFingerName(4), "Little");
    EXPECT_STREQ(GetPhalanxName(1), "Intermediate");
    EXPECT_STREQ(GetFingerMuscleName(kSpread), "Spread");
    EXPECT_STREQ(GetFingerMuscleName(kDistalStretch), "3 Stretched");
}

TEST(HumanNames, TranslationDegreesOfFreedomMoveTheirBones)
{
    const int32_t expected[] = {kSpine, kChest, kNeck, kLeftUpperLeg, kRightUpperLeg, kLeftShoulder, kRightShoulder};
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(GetTranslationDoFBone(i), expected[i]) << i;
    EXPECT_EQ(GetTranslationDoFBone(7), -1);
    EXPECT_EQ(GetTranslationDoFBone(-1), -1);
}

TEST(HumanPoseMask, FullMaskSetsExactlyTheSixtySixBits)
{
    const HumanPoseMask full = FullHumanPoseMask();
    EXPECT_EQ(full.m_Words[2], 3u);
    for (uint32_t bit = 0; bit < kMaskBitCount; ++bit)
        EXPECT_TRUE(full.Test(bit)) << bit;
    EXPECT_TRUE(HasLeftFootGoal(full));
    EXPECT_TRUE(HasRightFootGoal(full));

    HumanPoseMask left;
    left.Set(kMaskFirstGoalBit, true);
    EXPECT_TRUE(HasLeftFootGoal(left));
    EXPECT_FALSE(HasRightFootGoal(left));
    EXPECT_EQ(left.m_Words[1], 1u << 21);
}

TEST(HandSkeleton, SetsTheRotationsOfThePhalangesTheHandHas)
{
    // A root and fifteen phalanx nodes without joint axes, which write normalise(x, y, z, 1).
    std::vector<int32_t> parents(16, 0);
    parents[0] = -1;
    auto skeleton = kinetratests::BuildSkeleton(parents);
    HandConstant hand;
    for (int32_t i = 0; i < 15; ++i)
        hand.m_HandBoneIndex[i] = i + 1;
    hand.m_HandBoneIndex[1] = -1; // no intermediate or distal thumb phalanx
    hand.m_HandBoneIndex[2] = -1;

    HandPose pose;
    for (int32_t i = 0; i < 20; ++i)
        pose.m_DoFArray[i] = 0.1f * float(i + 1);
    const float4 untouched{0.5f, 0.5f, 0.5f, 0.5f};
    std::vector<xform> elements(16);
    for (xform& x : elements)
        x.q = untouched;
    kinetra::skeleton::SkeletonPose skeletonPose;
    skeletonPose.m_Count = 16;
    skeletonPose.m_X.Set(elements.data());
    HandPoseToSkeletonPose(hand, *skeleton, pose, skeletonPose);

    auto expectRotation = [&](int32_t node, float y, float z)
    {
        SCOPED_TRACE(node);
        const float n = 1 / std::sqrt(y * y + z * z + 1);
        EXPECT_NEAR(elements[node].q.x, 0, 1e-6f);
        EXPECT_NEAR(elements[node].q.y, y * n, 1e-6f);
        EXPECT_NEAR(elements[node].q.z, z * n, 1e-6f);
        EXPECT_NEAR(elements[node].q.w, n, 1e-6f);
    };
    expectRotation(1, 0.2f, 0.1f); // thumb proximal: spread and the first stretch
    for (int32_t node : {2, 3})
        EXPECT_FLOAT_EQ(elements[node].q.x, untouched.x) << node;
    // Index finger, values 4..7: proximal (spread, 1 stretched), intermediate and distal their stretches.
    expectRotation(4, 0.6f, 0.5f);
    expectRotation(5, 0, 0.7f);
    expectRotation(6, 0, 0.8f);
    expectRotation(15, 0, 2.0f); // little finger distal
}
