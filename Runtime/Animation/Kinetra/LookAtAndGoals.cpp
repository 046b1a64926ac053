#include "Runtime/Animation/Kinetra/LookAtAndGoals.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/Kinetra/JointAxesConversion.h"
#include "Runtime/Animation/Kinetra/LimbIK.h"
#include "Runtime/Animation/Kinetra/LimbTwist.h"
#include "Runtime/Animation/Kinetra/Math/TrigPolynomials.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
namespace human
{
using math::float4;
using skeleton::SkeletonPose;

namespace
{
float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

float4 JointFrame(const skeleton::Skeleton& skeleton, const SkeletonPose& global, int32_t node)
{
    return math::QuatNormalize(math::QuatMul(global.m_X[node].q, skeleton::PostRotation(skeleton, node)));
}

void RotateNode(const skeleton::Skeleton& skeleton, SkeletonPose& local, SkeletonPose& global, int32_t node,
                const float4& r)
{
    global.m_X[node].q = math::QuatNormalize(math::QuatMul(r, global.m_X[node].q));
    skeleton::GlobalToLocalRotationChain(skeleton, global, local, node, node);
}

// v rotated by an unnormalised quaternion, which also scales what it turns.
float4 RotateUnnormalised(const float4& q, const float4& v)
{
    const float4 u{q.x, q.y, q.z, 0};
    const float4 c = math::Cross3(u, v);
    return v + c * (2 * q.w) + math::Cross3(u, c) * 2;
}

float4 LookOrigin(const HumanConstant& human, const SkeletonPose& global)
{
    const int32_t head = human.boneNodeIndex[kHead];
    float4 origin = global.m_X[head].t;
    const int32_t left = human.boneNodeIndex[kLeftEye], right = human.boneNodeIndex[kRightEye];
    if (left != -1 && right != -1)
    {
        const SkeletonPose& rest = *human.defaultPose;
        const float4 mean = (rest.m_X[left].t + rest.m_X[right].t) * 0.5f;
        origin = origin + math::QuatRotate(global.m_X[head].q, global.m_X[head].s * mean);
    }
    return origin;
}

// Pulls a target more than (1 - clamp) half turns off the look direction softly back toward it.
float4 ClampTarget(const HumanConstant& human, const SkeletonPose& global, const float4& target, float clamp)
{
    const float4 origin = LookOrigin(human, global);
    const float4 d = target - origin;
    const float distance = math::Length3(d);
    const float4 frame = JointFrame(*human.skeleton, global, human.boneNodeIndex[kHead]);
    const float4 look = math::QuatRotate(frame, {0, -distance, 0, 0});
    const float4 axis = math::Cross3(look, d);
    float4 q{axis.x, axis.y, axis.z, math::Dot3(look, d) + math::Length3(look) * distance};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(length > 1e-12f))
        return target;
    q = q * (1 / length);
    if (q.w < 0)
        q = q * -1;
    const float c = math::PolyCos((1 - clamp) * 180 * 0.017453292f * 0.5f);
    if (c > q.w)
    {
        const float r = (c - q.w) / c;
        q = {(1 - r) * q.x, (1 - r) * q.y, (1 - r) * q.z, c + (1 - c) * r};
    }
    return origin + RotateUnnormalised(q, look);
}

float4 Weights(const float4& w)
{
    return {Clamp01(w.x), Clamp01(w.y), Clamp01(w.z), Clamp01(w.w)};
}
} // namespace

float4 LookAtRotation(const float4& pivot, const float4& origin, const float4& frame, const float4& axis,
                      const float4& target, const float4& weight)
{
    const float distance = math::Length3(target - origin);
    const float4 f = target - pivot;
    const float4 v = origin - math::QuatRotate(frame, axis * distance) - pivot;
    const float4 a = skeleton::FromToRotation(v, f);
    return math::QuatNormalize(float4{weight.x * a.x, weight.x * a.y, weight.x * a.z, a.w});
}

void SolveLookAtAndGoals(const HumanConstant& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                         SkeletonPose& scratch)
{
    const skeleton::Skeleton& skeleton = *human.skeleton;
    const int32_t* nodes = human.boneNodeIndex;
    const int32_t hips = nodes[kHips], spine = nodes[kSpine], chest = nodes[kChest], neck = nodes[kNeck];
    const int32_t head = nodes[kHead];
    const float4 w = Weights(pose.m_LookAtWeight);
    const float4 up{0, 1, 0, 0};
    const math::float3& lookAt = pose.m_LookAtPosition;
    float4 target{lookAt.x, lookAt.y, lookAt.z, 0};
    if (w.x > 0)
        target = ClampTarget(human, global, target, w.x);

    if (w.y > 0)
    {
        const float spineWeight = chest != -1 ? 0.5f * w.y : w.y;
        RotateNode(skeleton, local, global, spine,
                   LookAtRotation(global.m_X[spine].t, global.m_X[head].t, JointFrame(skeleton, global, head), up,
                                  target, float4{spineWeight, 0, 0, 0}));
        if (chest != -1)
        {
            skeleton::LocalToGlobalChain(skeleton, local, global, head, spine);
            RotateNode(skeleton, local, global, chest,
                       LookAtRotation(global.m_X[chest].t, global.m_X[head].t, JointFrame(skeleton, global, head), up,
                                      target, float4{w.y, 0, 0, 0}));
        }
    }
    if (w.z > 0)
    {
        skeleton::LocalToGlobalChain(skeleton, local, global, head, spine);
        if (neck != -1)
            RotateNode(skeleton, local, global, neck,
                       LookAtRotation(global.m_X[neck].t, LookOrigin(human, global), JointFrame(skeleton, global, head),
                                      up, target, float4{0.5f * w.z, 0, 0, 0}));
        for (int pass = 0; pass < 3; ++pass)
        {
            RotateNode(skeleton, local, global, head,
                       LookAtRotation(global.m_X[head].t, LookOrigin(human, global), JointFrame(skeleton, global, head),
                                      up, target, float4{w.z * w.z, 0, 0, 0}));
            skeleton::LocalToGlobalChain(skeleton, local, global, head, head);
        }
    }
    if (w.w > 0)
        for (int32_t eye : {nodes[kLeftEye], nodes[kRightEye]})
        {
            if (eye == -1)
                continue;
            skeleton::LocalToGlobalChain(skeleton, local, global, eye, spine);
            RotateNode(skeleton, local, global, eye,
                       LookAtRotation(global.m_X[eye].t, global.m_X[eye].t, JointFrame(skeleton, global, eye),
                                      float4{-1, 0, 0, 0}, target, float4{w.w, 0, 0, 0}));
        }

    for (int32_t g = 0; g < static_cast<int32_t>(kGoalCount); ++g)
    {
        const HumanGoal& goal = pose.m_GoalArray[g];
        const GoalChain chain = GetGoalChain(g);
        const int32_t top = nodes[chain.top], middle = nodes[chain.middle], end = nodes[chain.end];
        if (goal.m_WeightT > 0)
        {
            skeleton::LocalToGlobalChain(skeleton, local, global, end, hips);
            const float f = Clamp01(goal.m_WeightT);
            const float4 blended = global.m_X[end].t + (goal.m_X.t - global.m_X[end].t) * f;
            const float stretch = f * (g < 2 ? human.legStretchAllowance : human.armStretchAllowance);
            skeleton::StretchLimb(skeleton, top, middle, end, blended, float4{stretch, stretch, stretch, stretch},
                                  local, global);
            skeleton::LocalToGlobalChain(skeleton, local, global, end, top);
            skeleton::SolveTwoBoneLimb(skeleton, top, middle, end, goal.m_X.t, local, global, f);
        }
        if (goal.m_HintWeightT > 0)
        {
            skeleton::LocalToGlobalChain(skeleton, local, global, end, top);
            skeleton::ApplyLimbHint(skeleton, top, middle, end,
                                    float4{goal.m_HintT.x, goal.m_HintT.y, goal.m_HintT.z, 0}, local, global,
                                    Clamp01(goal.m_HintWeightT), 0.05f);
        }
    }
    for (int32_t g = 0; g < static_cast<int32_t>(kGoalCount); ++g)
    {
        const HumanGoal& goal = pose.m_GoalArray[g];
        if (!(goal.m_WeightR > 0))
            continue;
        const int32_t end = nodes[GetGoalChain(g).end];
        const float u = Clamp01(goal.m_WeightR);
        skeleton::LocalToGlobalChain(skeleton, local, global, end, hips);
        const float4 current = JointFrame(skeleton, global, end);
        float4 wanted = goal.m_X.q;
        if (current.x * wanted.x + current.y * wanted.y + current.z * wanted.z + current.w * wanted.w < 0)
            wanted = wanted * -1;
        const float4 l = math::QuatNormalize(current + (wanted - current) * u);
        const float4 r = math::QuatNormalize(math::QuatMul(l, math::QuatConj(skeleton::PostRotation(skeleton, end))));
        SetEndEffectorRotation(human, r, g, local, global, scratch);
    }
}

float4 ComputeGoalHintPosition(const HumanConstant& human, const SkeletonPose& global, int32_t goal)
{
    const GoalChain chain = GetGoalChain(goal);
    const int32_t middle = human.boneNodeIndex[chain.middle];
    if (goal >= 2)
        return global.m_X[middle].t;
    const int32_t end = human.boneNodeIndex[chain.end];
    const float4 frame = JointFrame(*human.skeleton, global, end);
    return global.m_X[middle].t - math::QuatRotate(frame, {0, 1, 0, 0}) * (0.25f * human.bodyScale);
}
} // namespace human
} // namespace kinetra
