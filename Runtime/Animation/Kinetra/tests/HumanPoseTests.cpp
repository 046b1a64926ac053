#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/tests/support/RotationChecks.h"

using kinetratests::AxisAngle;
using namespace kinetra::human;
using kinetra::math::float3;
using kinetra::math::float4;
using kinetra::math::xform;

namespace humanposetests
{
HumanPose RandomPose(unsigned seed, bool unitScale = false)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-1, 1);
    auto randomX = [&]
    {
        xform x;
        x.t = {unit(random), unit(random), unit(random), 0};
        x.q = AxisAngle(unit(random), unit(random), unit(random) + 2, 2 * unit(random));
        x.s = unitScale ? float4{1, 1, 1, 1} : float4{1 + 0.3f * unit(random), 1, 1 + 0.3f * unit(random), 1};
        return x;
    };
    HumanPose pose;
    pose.m_RootX = randomX();
    pose.m_LookAtPosition = {unit(random), unit(random), unit(random)};
    pose.m_LookAtWeight = {0.5f, 0.2f, 0.3f, 0.4f};
    for (HumanGoal& goal : pose.m_GoalArray)
    {
        goal.m_X = randomX();
        goal.m_WeightT = 0.5f;
        goal.m_WeightR = 0.25f;
        goal.m_HintT = {unit(random), 1, 2};
        goal.m_HintWeightT = 0.75f;
    }
    for (HandPose* hand : {&pose.m_LeftHandPose, &pose.m_RightHandPose})
    {
        hand->m_GrabX = randomX();
        for (float& v : hand->m_DoFArray)
            v = unit(random);
        hand->m_Override = 1;
        hand->m_CloseOpen = 2;
        hand->m_InOut = 3;
        hand->m_Grab = 4;
    }
    for (float& v : pose.m_DoFArray)
        v = unit(random);
    for (float3& t : pose.m_TDoFArray)
        t = {unit(random), unit(random), unit(random)};
    return pose;
}

void ExpectSameX(const xform& a, const xform& b, float tolerance = 1e-5f)
{
    const float sign = a.q.x * b.q.x + a.q.y * b.q.y + a.q.z * b.q.z + a.q.w * b.q.w < 0 ? -1.0f : 1.0f;
    const float* x = &a.t.x;
    const float* y = &b.t.x;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(x[i], y[i], tolerance) << "t" << i;
        EXPECT_NEAR(x[4 + i], sign * y[4 + i], tolerance) << "q" << i;
        EXPECT_NEAR(x[8 + i], y[8 + i], tolerance) << "s" << i;
    }
    EXPECT_NEAR(a.q.w, sign * b.q.w, tolerance);
}

// Everything the operations read and write: transforms and values.
void ExpectSameContent(const HumanPose& a, const HumanPose& b, float tolerance = 1e-5f)
{
    ExpectSameX(a.m_RootX, b.m_RootX, tolerance);
    for (size_t g = 0; g < kGoalCount; ++g)
        ExpectSameX(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X, tolerance);
    for (size_t i = 0; i < kBodyDoFCount; ++i)
        EXPECT_NEAR(a.m_DoFArray[i], b.m_DoFArray[i], tolerance) << "muscle " << i;
    for (size_t i = 0; i < kHandDoFCount; ++i)
    {
        EXPECT_NEAR(a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i], tolerance);
        EXPECT_NEAR(a.m_RightHandPose.m_DoFArray[i], b.m_RightHandPose.m_DoFArray[i], tolerance);
    }
    for (size_t i = 0; i < kTranslationDoFCount; ++i)
    {
        EXPECT_NEAR(a.m_TDoFArray[i].x, b.m_TDoFArray[i].x, tolerance) << "tdof " << i;
        EXPECT_NEAR(a.m_TDoFArray[i].z, b.m_TDoFArray[i].z, tolerance) << "tdof " << i;
    }
}

// What only a whole-record copy or InitHumanPose may change.
void ExpectCarriedFieldsOf(const HumanPose& pose, const HumanPose& from)
{
    EXPECT_FLOAT_EQ(pose.m_LookAtPosition.x, from.m_LookAtPosition.x);
    EXPECT_FLOAT_EQ(pose.m_LookAtWeight.w, from.m_LookAtWeight.w);
    for (size_t g = 0; g < kGoalCount; ++g)
    {
        EXPECT_FLOAT_EQ(pose.m_GoalArray[g].m_WeightT, from.m_GoalArray[g].m_WeightT);
        EXPECT_FLOAT_EQ(pose.m_GoalArray[g].m_HintT.x, from.m_GoalArray[g].m_HintT.x);
    }
    for (auto hand : {&HumanPose::m_LeftHandPose, &HumanPose::m_RightHandPose})
    {
        ExpectSameX((pose.*hand).m_GrabX, (from.*hand).m_GrabX, 0);
        EXPECT_FLOAT_EQ((pose.*hand).m_Override, (from.*hand).m_Override);
        EXPECT_FLOAT_EQ((pose.*hand).m_Grab, (from.*hand).m_Grab);
    }
}

HumanPose Identity()
{
    HumanPose pose;
    InitHumanPose(pose);
    return pose;
}
} // namespace humanposetests

using namespace humanposetests;

TEST(HumanPose, InitClearsEverythingAndResetKeepsTheCarriedFields)
{
    HumanPose pose = RandomPose(1);
    InitHumanPose(pose);
    ExpectSameContent(pose, HumanPose{});
    ExpectSameX(pose.m_LeftHandPose.m_GrabX, xform{});
    EXPECT_FLOAT_EQ(pose.m_RightHandPose.m_Grab, 0);
    EXPECT_FLOAT_EQ(pose.m_GoalArray[2].m_HintWeightT, 0);
    EXPECT_FLOAT_EQ(pose.m_LookAtWeight.x, 0);

    const HumanPose before = RandomPose(2);
    HumanPose reset = before;
    ResetHumanPose(reset);
    ExpectSameContent(reset, Identity());
    ExpectCarriedFieldsOf(reset, before);
}

TEST(HumanPose, CopiesAndMaskedCopies)
{
    const HumanPose source = RandomPose(3);
    const HumanPose destinationBefore = RandomPose(4);

    HumanPose plain = destinationBefore;
    CopyHumanPose(plain, source);
    ExpectSameContent(plain, source);
    ExpectCarriedFieldsOf(plain, destinationBefore);

    HumanPose valuesOnly = destinationBefore;
    CopyHumanPose(valuesOnly, source, kCopyHumanPoseSkipTransforms);
    ExpectSameX(valuesOnly.m_RootX, destinationBefore.m_RootX);
    ExpectSameX(valuesOnly.m_GoalArray[3].m_X, destinationBefore.m_GoalArray[3].m_X);
    EXPECT_FLOAT_EQ(valuesOnly.m_DoFArray[7], source.m_DoFArray[7]);

    HumanPose full = destinationBefore;
    CopyHumanPoseMasked(full, source, FullHumanPoseMask());
    ExpectSameContent(full, plain, 0);
    ExpectCarriedFieldsOf(full, destinationBefore);

    HumanPose none = destinationBefore;
    CopyHumanPoseMasked(none, source, HumanPoseMask{});
    ExpectSameContent(none, Identity(), 0);
    ExpectCarriedFieldsOf(none, destinationBefore);
}

TEST(HumanPose, MaskBitsSelectTheirParts)
{
    HumanPoseMask mask;
    mask.Set(kMaskFirstMuscleBit + 3, true);
    mask.Set(kMaskFirstGoalBit + 2, true);
    mask.Set(kMaskRightHandBit, true);
    mask.Set(kMaskFirstTranslationDoFBit + 6, true);
    const HumanPose source = RandomPose(5);
    HumanPose pose = source;
    ClearHumanPoseUnmasked(pose, mask);

    HumanPose expected = Identity();
    expected.m_DoFArray[3] = source.m_DoFArray[3];
    expected.m_GoalArray[2].m_X = source.m_GoalArray[2].m_X;
    for (size_t i = 0; i < kHandDoFCount; ++i)
        expected.m_RightHandPose.m_DoFArray[i] = source.m_RightHandPose.m_DoFArray[i];
    expected.m_TDoFArray[6] = source.m_TDoFArray[6];
    ExpectSameContent(pose, expected, 0);
    ExpectCarriedFieldsOf(pose, source);
}

TEST(HumanPose, DifferencesComposeBack)
{
    const HumanPose a = RandomPose(6);
    const HumanPose b = RandomPose(7, true);
    HumanPose self = a;
    SubtractHumanPose(self, a, a);
    ExpectSameContent(self, Identity());
    ExpectCarriedFieldsOf(self, a);

    HumanPose difference = RandomPose(8);
    SubtractHumanPose(difference, a, b);
    HumanPose restored = b;
    AddHumanPose(restored, restored, difference);
    // The difference has unit scale, so a's scales come back only as b's.
    for (const auto& [got, want] :
         {std::pair{&restored.m_RootX, &a.m_RootX}, std::pair{&restored.m_GoalArray[1].m_X, &a.m_GoalArray[1].m_X}})
    {
        xform expected = *want;
        expected.s = {1, 1, 1, 1};
        ExpectSameX(*got, expected, 1e-5f);
    }
    EXPECT_NEAR(restored.m_DoFArray[20], a.m_DoFArray[20], 1e-6f);
    EXPECT_NEAR(restored.m_TDoFArray[2].y, a.m_TDoFArray[2].y, 1e-6f);
    ExpectCarriedFieldsOf(restored, b);
}

TEST(HumanPose, ScalingShortensRotationsAndResetsScales)
{
    const HumanPose source = RandomPose(9);
    HumanPose zero = RandomPose(10);
    ScaleHumanPose(zero, source, 0);
    HumanPose expectedZero = Identity();
    ExpectSameContent(zero, expectedZero);

    HumanPose one = source;
    ScaleHumanPose(one, source, 1);
    HumanPose expectedOne = source;
    expectedOne.m_RootX.s = {1, 1, 1, 1};
    for (HumanGoal& goal : expectedOne.m_GoalArray)
        goal.m_X.s = {1, 1, 1, 1};
    ExpectSameContent(one, expectedOne);

    // Half of a quarter turn about X: the vector part halves before normalising.
    HumanPose turned = Identity();
    turned.m_RootX.q = AxisAngle(1, 0, 0, float(M_PI / 2));
    ScaleHumanPose(turned, turned, 0.5f);
    const float x = 0.5f * std::sin(float(M_PI / 4)), w = std::cos(float(M_PI / 4));
    EXPECT_NEAR(turned.m_RootX.q.x, x / std::sqrt(x * x + w * w), 1e-6f);
}

TEST(HumanPose, MirroringExchangesSidesAndTwiceRestores)
{
    const HumanPose source = RandomPose(11);
    HumanPose mirrored = source;
    MirrorHumanPose(mirrored);

    EXPECT_FLOAT_EQ(mirrored.m_DoFArray[0], source.m_DoFArray[0]);   // spine front-back
    EXPECT_FLOAT_EQ(mirrored.m_DoFArray[1], -source.m_DoFArray[1]);  // spine left-right
    EXPECT_FLOAT_EQ(mirrored.m_DoFArray[12], source.m_DoFArray[12]); // left eye down-up stays with the left eye
    EXPECT_FLOAT_EQ(mirrored.m_DoFArray[13], -source.m_DoFArray[13]);
    EXPECT_FLOAT_EQ(mirrored.m_DoFArray[34], source.m_DoFArray[43]); // arms exchange
    EXPECT_FLOAT_EQ(mirrored.m_DoFArray[51], source.m_DoFArray[42]);
    EXPECT_FLOAT_EQ(mirrored.m_DoFArray[18], source.m_DoFArray[26]); // legs exchange
    EXPECT_FLOAT_EQ(mirrored.m_LeftHandPose.m_DoFArray[5], source.m_RightHandPose.m_DoFArray[5]);
    EXPECT_FLOAT_EQ(mirrored.m_TDoFArray[3].x, -source.m_TDoFArray[4].x);
    EXPECT_FLOAT_EQ(mirrored.m_TDoFArray[6].y, source.m_TDoFArray[5].y);
    EXPECT_FLOAT_EQ(mirrored.m_TDoFArray[0].x, -source.m_TDoFArray[0].x);
    EXPECT_FLOAT_EQ(mirrored.m_RootX.t.x, -source.m_RootX.t.x);
    EXPECT_FLOAT_EQ(mirrored.m_RootX.q.y, -source.m_RootX.q.y);

    // A left foot goal a quarter turn about Y becomes the right foot's: (x, -y, -z, w) then times (0, 1, 0, 0).
    HumanPose feet = Identity();
    feet.m_GoalArray[0].m_X.t = {0.2f, 0.1f, 0.3f, 0};
    feet.m_GoalArray[0].m_X.q = AxisAngle(0, 1, 0, float(M_PI / 2));
    feet.m_GoalArray[0].m_WeightT = 1;
    MirrorHumanPose(feet);
    const float h = std::sqrt(0.5f);
    ExpectSameX(feet.m_GoalArray[1].m_X, xform{{-0.2f, 0.1f, 0.3f, 0}, {0, h, 0, h}, {1, 1, 1, 1}});
    EXPECT_FLOAT_EQ(feet.m_GoalArray[0].m_WeightT, 1); // weights stay with their slot
    // An identity hand goal turns half about Z.
    ExpectSameX(feet.m_GoalArray[2].m_X, xform{{}, {0, 0, 1, 0}, {1, 1, 1, 1}});

    MirrorHumanPose(mirrored);
    ExpectSameContent(mirrored, source);
    ExpectCarriedFieldsOf(mirrored, source);
    EXPECT_FLOAT_EQ(mirrored.m_LookAtPosition.x, source.m_LookAtPosition.x);
}
