#include "Runtime/Animation/Kinetra/LimbTwist.h"

#include <cmath>

#include "Runtime/Animation/Kinetra/JointAxesConversion.h"
#include "Runtime/Animation/Kinetra/LimbIK.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
namespace human
{
using math::float4;
using skeleton::SkeletonPose;

namespace
{
constexpr GoalChain kGoalChains[4] = {{kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
                                      {kRightUpperLeg, kRightLowerLeg, kRightFoot},
                                      {kLeftUpperArm, kLeftLowerArm, kLeftHand},
                                      {kRightUpperArm, kRightLowerArm, kRightHand}};

// Rotations from the top node down to node, relative to the top's parent.
void RotationsBelowParent(const skeleton::Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& scratch,
                          int32_t top, int32_t node)
{
    const int32_t parent = skeleton.m_Node[top].m_ParentId;
    if (parent != -1)
        scratch.m_X[parent].q = float4{0, 0, 0, 1};
    skeleton::LocalToGlobalRotationChain(skeleton, local, scratch, node, top);
}

// Puts the node back at the kept orientation h relative to the chain's top parent.
void RestoreOrientation(const skeleton::Skeleton& skeleton, SkeletonPose& local, SkeletonPose& scratch, int32_t top,
                        int32_t node, const float4& h)
{
    RotationsBelowParent(skeleton, local, scratch, top, node);
    scratch.m_X[node].q = h;
    skeleton::GlobalToLocalRotationChain(skeleton, scratch, local, node, node);
}
} // namespace

GoalChain GetGoalChain(int32_t goal)
{
    return kGoalChains[goal];
}

void DistributeLimbTwist(const HumanConstant& human, SkeletonPose& local, SkeletonPose& scratch, int32_t bone,
                         int32_t child, const float* share)
{
    const skeleton::Skeleton& skeleton = *human.skeleton;
    const int32_t nb = human.boneNodeIndex[bone], nc = human.boneNodeIndex[child];
    RotationsBelowParent(skeleton, local, scratch, nb, nc);
    const float4 old = local.m_X[nb].q;
    const float4 h = scratch.m_X[nc].q;

    float4 values = skeleton::RotationToAxes(skeleton, local, nb);
    values.x *= *share;
    skeleton::AxesToRotation(skeleton, local, values, nb);
    skeleton::AlignBoneAxis(skeleton, old, local.m_X[nb].q, nb);
    RestoreOrientation(skeleton, local, scratch, nb, nc, h);
}

void DistributeAllLimbTwists(const HumanConstant& human, SkeletonPose& local, SkeletonPose& scratch)
{
    struct Pair
    {
        int32_t bone, child;
        const float* share;
    } const pairs[] = {
        {kLeftLowerArm, kLeftHand, &human.forearmTwistShare},
        {kLeftUpperArm, kLeftLowerArm, &human.upperArmTwistShare},
        {kRightLowerArm, kRightHand, &human.forearmTwistShare},
        {kRightUpperArm, kRightLowerArm, &human.upperArmTwistShare},
        {kLeftLowerLeg, kLeftFoot, &human.lowerLegTwistShare},
        {kLeftUpperLeg, kLeftLowerLeg, &human.upperLegTwistShare},
        {kRightLowerLeg, kRightFoot, &human.lowerLegTwistShare},
        {kRightUpperLeg, kRightLowerLeg, &human.upperLegTwistShare},
    };
    for (const Pair& pair : pairs)
        DistributeLimbTwist(human, local, scratch, pair.bone, pair.child, pair.share);
}

void TransferEndTwist(const HumanConstant& human, SkeletonPose& local, SkeletonPose& scratch, int32_t middle,
                      int32_t end, int32_t passes, float thresholdDegrees)
{
    const skeleton::Skeleton& skeleton = *human.skeleton;
    const int32_t nm = human.boneNodeIndex[middle], ne = human.boneNodeIndex[end];
    RotationsBelowParent(skeleton, local, scratch, nm, ne);
    const float4 old = local.m_X[nm].q;
    const float4 h = scratch.m_X[ne].q;
    const float4 zeroMid = math::QuatNormalize(
        math::QuatMul(skeleton::PreRotation(skeleton, nm), math::QuatConj(skeleton::PostRotation(skeleton, nm))));
    const float4 zeroEnd = math::QuatNormalize(
        math::QuatMul(skeleton::PreRotation(skeleton, ne), math::QuatConj(skeleton::PostRotation(skeleton, ne))));

    float previous = 0;
    for (int32_t pass = 0; pass < passes; ++pass)
    {
        const float4 q = math::QuatNormalize(
            math::QuatMul(math::QuatMul(math::QuatConj(skeleton::PreRotation(skeleton, ne)), local.m_X[ne].q),
                          skeleton::PostRotation(skeleton, ne)));
        const float twist = std::abs(2 * std::atan(q.x / q.w)) * 57.29578f;
        if (twist < thresholdDegrees || (pass > 1 && previous < twist))
            return;
        previous = twist;
        if (pass == 0)
        {
            local.m_X[nm].q = zeroMid;
            local.m_X[ne].q = zeroEnd;
            RotationsBelowParent(skeleton, local, scratch, nm, ne);
        }
        else
        {
            const float tx = q.x / q.w, ty = q.y / q.w, tz = q.z / q.w;
            const float n = 1 + tx * tx;
            const float4 swing = math::QuatNormalize(float4{0, (ty - tz * tx) / n, (tz + ty * tx) / n, 1});
            local.m_X[ne].q =
                math::QuatNormalize(math::QuatMul(math::QuatMul(skeleton::PreRotation(skeleton, ne), swing),
                                                  math::QuatConj(skeleton::PostRotation(skeleton, ne))));
            skeleton::LocalToGlobalRotationChain(skeleton, local, scratch, ne, ne);
        }
        const float4 w = scratch.m_X[ne].q;
        local.m_X[nm].q = math::QuatNormalize(math::QuatMul(math::QuatMul(h, math::QuatConj(w)), local.m_X[nm].q));
        skeleton::AlignBoneAxis(skeleton, old, local.m_X[nm].q, nm);
        RestoreOrientation(skeleton, local, scratch, nm, ne, h);
    }
}

void SetEndEffectorRotation(const HumanConstant& human, const float4& rotation, int32_t goal, SkeletonPose& local,
                            const SkeletonPose& global, SkeletonPose& scratch)
{
    const skeleton::Skeleton& skeleton = *human.skeleton;
    const GoalChain chain = kGoalChains[goal];
    const int32_t ne = human.boneNodeIndex[chain.end];
    const int32_t parent = skeleton.m_Node[ne].m_ParentId;
    local.m_X[ne].q = math::QuatNormalize(math::QuatMul(math::QuatConj(global.m_X[parent].q), rotation));
    TransferEndTwist(human, local, scratch, chain.middle, chain.end, 1, 0.05f);
}
} // namespace human
} // namespace kinetra
