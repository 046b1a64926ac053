#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Animation/Kinetra/LimbIK.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/tests/support/RotationChecks.h"
#include "Runtime/Animation/Kinetra/tests/support/SkeletonBuilder.h"

using kinetratests::AxisAngle;
using namespace kinetra::skeleton;
using kinetra::math::float4;
using kinetra::math::xform;
using kinetratests::BuildSkeleton;

namespace limbiktests
{
float Distance(const float4& a, const float4& b)
{
    return kinetra::math::Length3(a - b);
}

// A root, then a limb of two unit segments along x from the origin, bent at b by the given angle about z.
struct Limb
{
    explicit Limb(float bend = 0.3f, float y = 0) : skeleton(BuildSkeleton(std::vector<int32_t>{-1, 0, 1, 2}))
    {
        localX[2].t = {1, y, 0, 0};
        localX[2].q = AxisAngle(0, 0, 1, bend);
        localX[3].t = {1, -y, 0, 0};
        local.m_Count = global.m_Count = 4;
        local.m_X.Set(localX.data());
        global.m_X.Set(globalX.data());
        Update();
    }
    void Update() { LocalToGlobalPose(*skeleton, local, global); }
    kinetratests::SkeletonBlob skeleton;
    std::vector<xform> localX = std::vector<xform>(4), globalX = std::vector<xform>(4);
    SkeletonPose local, global;
};
} // namespace limbiktests

using namespace limbiktests;

TEST(LimbIK, StretchLimbEasesInNearFullReach)
{
    struct Case
    {
        const char* name;
        float g;
        float targetDistance;
        float factor;
    } const cases[] = {
        {"no stretch allowance", 0, 3, 1},
        {"out of the stretch zone", 0.1f, 1.7f, 1},
        {"at full reach", 0.1f, 2, 1.025f},
        {"past reach by the allowance", 0.1f, 2.2f, 1.1f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Limb limb(0);
        StretchLimb(*limb.skeleton, 1, 2, 3, {c.targetDistance, 0, 0, 0}, {c.g, c.g, c.g, c.g}, limb.local,
                    limb.global);
        EXPECT_NEAR(limb.localX[2].t.x, c.factor, 1e-5f);
        EXPECT_NEAR(limb.localX[3].t.x, c.factor, 1e-5f);
    }
}

TEST(LimbIK, TwoBoneSolveReachesTargetsWithinReach)
{
    const float4 targets[] = {{1.5f, 0, 0, 0}, {0.2f, 1.2f, 0.5f, 0}, {-0.5f, -0.8f, 1, 0}, {0.3f, 0.1f, 0, 0}};
    for (const float4& target : targets)
    {
        SCOPED_TRACE(testing::Message() << target.x << ", " << target.y << ", " << target.z);
        Limb limb;
        SolveTwoBoneLimb(*limb.skeleton, 1, 2, 3, target, limb.local, limb.global, 1);
        limb.Update();
        const float4 A = limb.globalX[1].t, B = limb.globalX[2].t, C = limb.globalX[3].t;
        EXPECT_LT(Distance(C, target), 1e-4f);
        EXPECT_NEAR(Distance(B, A), 1, 1e-5f);
        // The bend at b by the law of cosines for sides 1, 1 and the target's distance.
        const float d = Distance(target, A);
        const float interior = std::acos(kinetra::math::Dot3(A - B, C - B));
        EXPECT_NEAR(interior, std::acos((2 - d * d) / 2), 1e-3f);
    }
}

TEST(LimbIK, TwoBoneSolveAtNoWeightAndOutOfReach)
{
    Limb still;
    const float4 before = still.localX[2].q, rootBefore = still.localX[1].q;
    SolveTwoBoneLimb(*still.skeleton, 1, 2, 3, {0.5f, 1, 0, 0}, still.local, still.global, 0);
    EXPECT_NEAR(still.localX[2].q.z, before.z, 1e-5f);
    EXPECT_NEAR(still.localX[2].q.w, before.w, 1e-5f);
    EXPECT_NEAR(still.localX[1].q.w, rootBefore.w, 1e-5f);

    Limb far;
    const float4 target{3, 4, 0, 0};
    SolveTwoBoneLimb(*far.skeleton, 1, 2, 3, target, far.local, far.global, 1);
    far.Update();
    const float4 C = far.globalX[3].t;
    EXPECT_NEAR(kinetra::math::Length3(C), 2, 1e-3f);
    EXPECT_NEAR(C.x / 2, 0.6f, 1e-3f);
    EXPECT_NEAR(C.y / 2, 0.8f, 1e-3f);

    // A target on the root leaves the pose finite.
    Limb onRoot;
    SolveTwoBoneLimb(*onRoot.skeleton, 1, 2, 3, {0, 0, 0, 0}, onRoot.local, onRoot.global, 1);
    EXPECT_TRUE(std::isfinite(onRoot.localX[1].q.w) && std::isfinite(onRoot.localX[2].q.w));
}

TEST(LimbIK, HintActsOnlyOnABentLimb)
{
    struct Case
    {
        float y; // the middle joint's distance from the root-to-end axis
        float strength;
    } const cases[] = {
        {0.08f, 0}, {0.25f, 1}, {0.15f, 1 - (0.2f * std::sqrt(1.0225f) - 0.15f) / (0.1f * std::sqrt(1.0225f))}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.y);
        Limb limb(0, c.y);
        // The hint lies on +z; the limb bends toward +y: the root turns about x toward z.
        ApplyLimbHint(*limb.skeleton, 1, 2, 3, {1, 0, 1, 0}, limb.local, limb.global, 1, 0.05f);
        const float angle = 2 * std::atan2(limb.localX[1].q.x, limb.localX[1].q.w);
        EXPECT_NEAR(angle, 2 * std::atan(c.strength), 1e-4f);
        EXPECT_NEAR(limb.localX[1].q.y, 0, 1e-6f);
    }
}

TEST(LimbIK, AlignBoneAxisKeepsTheReferencesBoneDirection)
{
    JointAxes axes;
    axes.m_PostQ = AxisAngle(0, 0, 1, 0.4f);
    kinetratests::SkeletonDescription description;
    description.parents = {-1, 0};
    description.axesIds = {-1, 0};
    description.axes = {axes};
    auto skeleton = BuildSkeleton(description);

    const float4 reference = AxisAngle(0, 1, 0, 0.7f);
    float4 unmoved = AxisAngle(1, 0, 0, 0.5f);
    AlignBoneAxis(*skeleton, reference, unmoved, 0);
    EXPECT_FLOAT_EQ(unmoved.x, AxisAngle(1, 0, 0, 0.5f).x);

    // A turn about the bone axis itself shares the reference's bone axis.
    float4 twisted = kinetra::math::QuatMul(
        reference, kinetra::math::QuatMul(axes.m_PostQ, kinetra::math::QuatMul(AxisAngle(1, 0, 0, 0.9f),
                                                                               kinetra::math::QuatConj(axes.m_PostQ))));
    const float4 twistedBefore = twisted;
    AlignBoneAxis(*skeleton, reference, twisted, 1);
    EXPECT_NEAR(twisted.x, twistedBefore.x, 1e-5f);
    EXPECT_NEAR(twisted.w, twistedBefore.w, 1e-5f);

    float4 q = AxisAngle(1, 2, 3, 1.1f);
    AlignBoneAxis(*skeleton, reference, q, 1);
    const float4 bone = kinetra::math::QuatRotate(kinetra::math::QuatMul(q, axes.m_PostQ), {1, 0, 0, 0});
    const float4 wanted = kinetra::math::QuatRotate(kinetra::math::QuatMul(reference, axes.m_PostQ), {1, 0, 0, 0});
    EXPECT_NEAR(bone.x, wanted.x, 1e-5f);
    EXPECT_NEAR(bone.y, wanted.y, 1e-5f);
    EXPECT_NEAR(bone.z, wanted.z, 1e-5f);
}

TEST(LimbIK, AStraightLimbBendsTowardItsTarget)
{
    const float4 targets[] = {{1.5f, 0.3f, 0, 0}, {1.2f, 0, 0, 0}};
    for (const float4& target : targets)
    {
        SCOPED_TRACE(target.y);
        Limb limb(0);
        SolveTwoBoneLimb(*limb.skeleton, 1, 2, 3, target, limb.local, limb.global, 1);
        limb.Update();
        EXPECT_LT(Distance(limb.globalX[3].t, target), 1e-4f);
    }
}
