#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"
#include "Runtime/Animation/Kinetra/JointAxesConversion.h"
#include "Runtime/Animation/Kinetra/LimbTwist.h"
#include "Runtime/Animation/Kinetra/LookAtAndGoals.h"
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
using kinetratests::HumanoidOptions;

namespace lookattests
{
constexpr float kDegrees = 57.29578f;

struct Body
{
    explicit Body(const HumanoidOptions& options = {}) : humanoid(BuildHumanoid(options))
    {
        const uint32_t count = humanoid.Skeleton().m_Count;
        for (auto [pose, x] :
             {std::pair{&local, &localX}, std::pair{&global, &globalX}, std::pair{&scratch, &scratchX}})
        {
            x->resize(count);
            pose->m_Count = count;
            pose->m_X.Set(x->data());
        }
        kinetra::skeleton::CopySkeletonPose(*humanoid.human->defaultPose, local);
        InitHumanPose(pose);
    }
    void Update() { kinetra::skeleton::LocalToGlobalPose(humanoid.Skeleton(), local, global); }
    void Solve()
    {
        Update();
        SolveLookAtAndGoals(*humanoid.human, pose, local, global, scratch);
        Update();
    }
    // Where the head looks: its joint frame's -y.
    float4 HeadLook() const
    {
        const int32_t head = humanoid.Node(kHead);
        const float4 frame =
            kinetra::math::QuatMul(globalX[head].q, kinetra::skeleton::PostRotation(humanoid.Skeleton(), head));
        return kinetra::math::QuatRotate(frame, {0, -1, 0, 0});
    }
    Humanoid humanoid;
    std::vector<xform> localX, globalX, scratchX;
    SkeletonPose local, global, scratch;
    HumanPose pose;
};

float AngleBetween(const float4& a, const float4& b)
{
    const float c = kinetra::math::Dot3(a, b) / (kinetra::math::Length3(a) * kinetra::math::Length3(b));
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * kDegrees;
}
} // namespace lookattests

using namespace lookattests;

TEST(LookAt, RotationBringsTheLookedAtPointOntoTheTarget)
{
    // Looking along +z from the pivot; a target on +x turns a quarter about y, halved in its vector part.
    const float4 full =
        LookAtRotation({0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, -1, 0}, {2, 0, 0, 0}, {1, 0, 0, 0});
    const float4 quarter = AxisAngle(0, 1, 0, float(M_PI / 2));
    EXPECT_NEAR(full.y, quarter.y, 1e-5f);
    EXPECT_NEAR(full.w, quarter.w, 1e-5f);
    const float4 half =
        LookAtRotation({0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, -1, 0}, {2, 0, 0, 0}, {0.5f, 0, 0, 0});
    EXPECT_NEAR(2 * std::atan2(half.y, half.w), 2 * std::atan(0.5f), 1e-5f);
}

TEST(LookAt, TheClampPullsFarTargetsSoftlyBack)
{
    struct Case
    {
        float clamp;
        float offDegrees; // the target's angle from the look direction (+z) toward +x
        float endsDegrees;
    } const cases[] = {
        {0.5f, 60, 60}, {0.5f, 90, 90}, {0.5f, 135, 59.3f}, {1, 90, 63.4f}, {1, 0, 0}, {0.5f, 180, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.clamp << " at " << c.offDegrees);
        // Without neck and eyes the head turns about the look origin, so it ends looking at the clamped target.
        Body body({true, false, true});
        body.humanoid.human->boneNodeIndex[kLeftEye] = -1;
        body.humanoid.human->boneNodeIndex[kRightEye] = -1;
        body.Update();
        const float4 origin = body.globalX[body.humanoid.Node(kHead)].t;
        const float a = c.offDegrees / kDegrees;
        // Straight behind, a small sideways part picks the way round.
        const float4 direction =
            c.offDegrees == 180 ? float4{0.0001f, 0, -1, 0} : float4{std::sin(a), 0, std::cos(a), 0};
        const float4 target = origin + direction * 2;
        body.pose.m_LookAtPosition = {target.x, target.y, target.z};
        body.pose.m_LookAtWeight = {c.clamp, 0, 1, 0};
        body.Solve();
        EXPECT_NEAR(AngleBetween(body.HeadLook(), {0, 0, 1, 0}), c.endsDegrees, 0.3f);
    }
}

TEST(LookAt, TheFullClampKeepsTheShortenedTurnUnnormalised)
{
    // With w.x 1 a target 90 degrees off is pulled to O + (2, 0, 1) for a distance of 2: 63.4 degrees off at
    // 1.118 times the distance. The spine (no chest, so it turns fully) brings the point that far ahead of
    // the head onto the ray from the spine through that target, so its turn shows the distance as well.
    Body body({false, false, true});
    body.humanoid.human->boneNodeIndex[kLeftEye] = -1;
    body.humanoid.human->boneNodeIndex[kRightEye] = -1;
    body.Update();
    const int32_t spine = body.humanoid.Node(kSpine);
    const float4 head = body.globalX[body.humanoid.Node(kHead)].t;
    const float4 spineBefore = body.globalX[spine].q;
    const float4 target = head + float4{2, 0, 0, 0};
    body.pose.m_LookAtPosition = {target.x, target.y, target.z};
    body.pose.m_LookAtWeight = {1, 1, 0, 0};
    body.Solve();

    auto expectedTurn = [&](double distanceFactor)
    {
        const double d = 2 * distanceFactor;
        const double ox = head.x - body.globalX[spine].t.x, oy = head.y - body.globalX[spine].t.y,
                     oz = head.z - body.globalX[spine].t.z;
        // The clamped target's direction from the look origin is (2, 0, 1) / sqrt(5).
        const double tx = ox + d * 2 / std::sqrt(5.0), tz = oz + d / std::sqrt(5.0);
        const double vx = ox, vz = oz + d;
        const double dot = vx * tx + oy * oy + vz * tz;
        const double lengths = std::sqrt(vx * vx + oy * oy + vz * vz) * std::sqrt(tx * tx + oy * oy + tz * tz);
        return std::acos(std::clamp(dot / lengths, -1.0, 1.0));
    };
    const float4 turn = kinetra::math::QuatMul(body.globalX[spine].q, kinetra::math::QuatConj(spineBefore));
    const double turned = 2 * std::acos(std::min(1.0, double(std::abs(turn.w))));
    EXPECT_NEAR(turned, expectedTurn(std::sqrt(5.0) / 2), 1e-3);
    // Had the shortened rotation been normalised, the target would sit at the distance itself.
    EXPECT_GT(std::abs(turned - expectedTurn(1)), 5e-3);
}

TEST(LookAt, BodyTurnSharesBetweenSpineAndChest)
{
    for (bool chest : {true, false})
    {
        SCOPED_TRACE(chest);
        Body body({chest, true, true});
        body.Update();
        const float4 target = body.globalX[body.humanoid.Node(kHead)].t + float4{3, 0, 3, 0};
        body.pose.m_LookAtPosition = {target.x, target.y, target.z};
        body.pose.m_LookAtWeight = {0, 1.5f, 0, 0}; // above 1 acts as 1
        body.Solve();
        const float4 spine = body.localX[body.humanoid.Node(kSpine)].q;
        const float spineTurn =
            2 * std::atan2(std::sqrt(spine.x * spine.x + spine.y * spine.y + spine.z * spine.z), spine.w);
        // The head looks 45 degrees off; a halved vector part turns the spine by 2 atan(tan(22.5) / 2).
        const float expected = chest ? 2 * std::atan(std::tan(22.5f / kDegrees) / 2) : 45 / kDegrees;
        EXPECT_NEAR(spineTurn, expected, 2e-2f);
        if (chest)
        {
            EXPECT_GT(std::abs(body.localX[body.humanoid.Node(kChest)].q.y), 0.05f);
        }
    }
}

TEST(Goals, PositionAndRotationGoalsAreMet)
{
    Body body;
    body.humanoid.human->armStretchAllowance = 0;
    body.humanoid.human->legStretchAllowance = 0;
    body.Update();
    const float4 shoulder = body.globalX[body.humanoid.Node(kLeftUpperArm)].t;
    const float4 hip = body.globalX[body.humanoid.Node(kRightUpperLeg)].t;
    HumanGoal& hand = body.pose.m_GoalArray[2];
    hand.m_X.t = shoulder + float4{-0.2f, -0.3f, 0.25f, 0};
    hand.m_X.q = AxisAngle(0, 1, 1, 0.6f);
    hand.m_WeightT = 1;
    hand.m_WeightR = 2;
    HumanGoal& foot = body.pose.m_GoalArray[1];
    foot.m_X.t = hip + float4{0.05f, -0.7f, 0.3f, 0};
    foot.m_WeightT = 1;
    body.Solve();
    EXPECT_LT(kinetra::math::Length3(body.globalX[body.humanoid.Node(kLeftHand)].t - hand.m_X.t), 1e-4f);
    EXPECT_LT(kinetra::math::Length3(body.globalX[body.humanoid.Node(kRightFoot)].t - foot.m_X.t), 1e-4f);
    const int32_t end = body.humanoid.Node(kLeftHand);
    const float4 frame =
        kinetra::math::QuatMul(body.globalX[end].q, kinetra::skeleton::PostRotation(body.humanoid.Skeleton(), end));
    const float sign = kinetra::math::Dot3(frame, hand.m_X.q) + frame.w * hand.m_X.q.w < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(frame.x, sign * hand.m_X.q.x, 1e-4f);
    EXPECT_NEAR(frame.y, sign * hand.m_X.q.y, 1e-4f);
    EXPECT_NEAR(frame.w, sign * hand.m_X.q.w, 1e-4f);
}

TEST(Goals, HintPositions)
{
    Body body;
    body.humanoid.human->bodyScale = 2;
    body.Update();
    const float4 elbow = body.globalX[body.humanoid.Node(kRightLowerArm)].t;
    const float4 handHint = ComputeGoalHintPosition(*body.humanoid.human, body.global, 3);
    EXPECT_FLOAT_EQ(handHint.x, elbow.x);
    const float4 knee = body.globalX[body.humanoid.Node(kLeftLowerLeg)].t;
    const float4 footHint = ComputeGoalHintPosition(*body.humanoid.human, body.global, 0);
    EXPECT_NEAR(footHint.y, knee.y - 0.5f, 1e-6f);
    EXPECT_NEAR(footHint.x, knee.x, 1e-6f);
}
