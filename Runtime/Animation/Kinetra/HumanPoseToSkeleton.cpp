#include "Runtime/Animation/Kinetra/HumanPoseToSkeleton.h"

#include <cmath>
#include <utility>

#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"
#include "Runtime/Animation/Kinetra/JointAxesConversion.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
namespace human
{
using math::float4;
using math::xform;
using skeleton::SkeletonPose;

namespace
{
constexpr int32_t kNone = -1;
// The muscles each bone's x, y and z axis values come from.
constexpr int32_t kBoneMuscles[kHumanBoneCount][3] = {
    {kNone, kNone, kNone}, {20, 19, 18},       {28, 27, 26},       {22, kNone, 21}, {30, kNone, 29}, {kNone, 24, 23},
    {kNone, 32, 31},       {2, 1, 0},          {5, 4, 3},          {8, 7, 6},       {11, 10, 9},     {kNone, 35, 34},
    {kNone, 44, 43},       {38, 37, 36},       {47, 46, 45},       {40, kNone, 39}, {49, kNone, 48}, {kNone, 42, 41},
    {kNone, 51, 50},       {kNone, kNone, 25}, {kNone, kNone, 33}, {kNone, 13, 12}, {kNone, 15, 14}, {kNone, 17, 16}};

constexpr int32_t kTranslationDoFReference[kTranslationDoFCount] = {kHips, kSpine, kChest, kHips,
                                                                    kHips, kChest, kChest};

// Coincident joints give a zero vector rather than a division by zero.
float4 SafeNormalize3(const float4& v)
{
    const float length = math::Length3(v);
    return length > 1e-12f ? v * (1 / length) : float4{0, 0, 0, 0};
}

float4 Position(const HumanConstant& human, const SkeletonPose& global, int32_t bone)
{
    return global.m_X[human.boneNodeIndex[bone]].t;
}

bool Has(const HumanConstant& human, int32_t bone)
{
    return human.boneNodeIndex[bone] != -1;
}

void Fold(float* muscles, int32_t to, int32_t from, float share)
{
    muscles[to] += share * muscles[from];
}
} // namespace

void MusclesToBoneRotation(const HumanConstant& human, const HumanPose& pose, SkeletonPose& local, int32_t bone)
{
    const int32_t node = human.boneNodeIndex[bone];
    if (node == -1)
        return;
    const int32_t* muscles = kBoneMuscles[bone];
    auto value = [&pose](int32_t muscle) { return muscle == kNone ? 0.0f : pose.m_DoFArray[muscle]; };
    skeleton::AxesToRotation(*human.skeleton, local, float4{value(muscles[0]), value(muscles[1]), value(muscles[2]), 0},
                             node);
}

void MusclesToSkeletonPose(const HumanConstant& human, const HumanPose& pose, SkeletonPose& local)
{
    for (int32_t bone = 1; bone < kHumanBoneCount; ++bone)
        MusclesToBoneRotation(human, pose, local, bone);
    if (human.leftHandRigged != 0)
        HandPoseToSkeletonPose(*human.leftHand, *human.skeleton, pose.m_LeftHandPose, local);
    if (human.rightHandRigged != 0)
        HandPoseToSkeletonPose(*human.rightHand, *human.skeleton, pose.m_RightHandPose, local);
}

void FoldMissingBoneMuscles(const HumanConstant& human, HumanPose& pose)
{
    float* m = pose.m_DoFArray;
    if (!Has(human, kNeck))
        for (int32_t i = 0; i < 3; ++i)
        {
            Fold(m, 9 + i, 6 + i, 1);
            m[6 + i] = 0;
        }
    if (!Has(human, kChest))
        for (int32_t i = 0; i < 3; ++i)
        {
            Fold(m, i, 3 + i, 1);
            m[3 + i] = 0;
        }
    for (const auto& [bone, first] : {std::pair{kLeftShoulder, 34}, std::pair{kRightShoulder, 43}})
        if (!Has(human, bone))
        {
            Fold(m, first + 2, first, 0.15f);
            Fold(m, first + 3, first + 1, 0.28125f);
            m[first] = 0;
            m[first + 1] = 0;
        }
}

float4 SegmentMassCenter(const HumanConstant& human, const SkeletonPose& global, int32_t bone)
{
    auto p = [&](int32_t b) { return Position(human, global, b); };
    switch (bone)
    {
    case kHips:
        return (p(kLeftUpperLeg) + p(kRightUpperLeg) + p(kSpine)) * 0.33333334f;
    case kLeftUpperLeg:
    case kRightUpperLeg:
    case kLeftLowerLeg:
    case kRightLowerLeg:
    case kLeftShoulder:
    case kRightShoulder:
    case kLeftUpperArm:
    case kRightUpperArm:
    case kLeftLowerArm:
    case kRightLowerArm:
        return (p(bone) + p(bone + 2)) * 0.5f;
    case kSpine:
        if (Has(human, kChest))
            return (p(kSpine) + p(kChest)) * 0.5f;
        return p(kSpine) * 0.1f + (p(kLeftUpperArm) + p(kRightUpperArm)) * 0.45f;
    case kChest:
        if (Has(human, kNeck) && Has(human, kLeftShoulder) && Has(human, kRightShoulder))
            return (p(kChest) + p(kNeck) + p(kLeftShoulder) + p(kRightShoulder)) * 0.25f;
        return (p(kChest) + p(kLeftUpperArm) + p(kRightUpperArm)) * 0.33333334f;
    case kNeck:
        return (p(kNeck) + p(kHead)) * 0.5f;
    default:
        return p(bone);
    }
}

float4 ComputeBodyOrientation(const HumanConstant& human, const SkeletonPose& global)
{
    auto p = [&](int32_t b) { return Position(human, global, b); };
    const float4 u =
        SafeNormalize3((p(kLeftUpperArm) + p(kRightUpperArm)) * 0.5f - (p(kLeftUpperLeg) + p(kRightUpperLeg)) * 0.5f);
    const float4 r = SafeNormalize3((p(kRightUpperLeg) - p(kLeftUpperLeg)) + (p(kRightUpperArm) - p(kLeftUpperArm)));
    const float4 f = math::Cross3(r, u);
    const float4 x = math::Cross3(u, f);
    const float m00 = x.x, m10 = x.y, m20 = x.z, m01 = u.x, m11 = u.y, m21 = u.z, m02 = f.x, m12 = f.y, m22 = f.z;
    float4 q;
    if (m00 >= 0)
        q = m11 + m22 >= 0 ? float4{m21 - m12, m02 - m20, m10 - m01, 1 + m00 + m11 + m22}
                           : float4{1 + m00 - m11 - m22, m01 + m10, m02 + m20, m21 - m12};
    else
        q = m11 - m22 >= 0 ? float4{m01 + m10, 1 - m00 + m11 - m22, m12 + m21, m02 - m20}
                           : float4{m02 + m20, m12 + m21, 1 - m00 - m11 + m22, m10 - m01};
    q = math::QuatNormalize(q);
    return math::QuatNormalize(math::QuatMul(q, math::QuatConj(human.referenceRootX.q)));
}

xform ComputeHumanRootX(const HumanConstant& human, const SkeletonPose& global)
{
    float4 sum{0, 0, 0, 0};
    float mass = 0;
    for (int32_t bone = 0; bone < kHumanBoneCount; ++bone)
        if (Has(human, bone))
        {
            sum = sum + SegmentMassCenter(human, global, bone) * human.segmentMass[bone];
            mass += human.segmentMass[bone];
        }
    const float4 centre = mass > 0 ? sum * (1 / mass) : Position(human, global, kHips);
    return {{centre.x, centre.y, centre.z, 0}, ComputeBodyOrientation(human, global), {1, 1, 1, 1}};
}

void ApplyTranslationDoFs(const HumanConstant& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& scratch)
{
    const skeleton::Skeleton& skeleton = *human.skeleton;
    for (int32_t i = 0; i < static_cast<int32_t>(kTranslationDoFCount); ++i)
    {
        const int32_t a = human.boneNodeIndex[GetTranslationDoFBone(i)];
        const int32_t b = human.boneNodeIndex[kTranslationDoFReference[i]];
        if (a == -1 || b == -1)
            continue;
        const int32_t parentOfB = skeleton.m_Node[b].m_ParentId;
        if (parentOfB != -1)
            scratch.m_X[parentOfB] = xform{};
        scratch.m_X[b] = local.m_X[b];
        skeleton::LocalToGlobalChain(skeleton, local, scratch, a, b);

        const int32_t axes = skeleton.m_Node[b].m_AxesId;
        const float4 post = axes == -1 ? float4{0, 0, 0, 1} : skeleton.m_AxesArray[axes].m_PostQ;
        const float4 o = math::QuatNormalize(math::QuatMul(scratch.m_X[b].q, post));
        const math::float3& dof = pose.m_TDoFArray[i];
        const float4 offset = math::QuatRotate(o, scratch.m_X[b].s * float4{dof.x, dof.y, dof.z, 0} * human.bodyScale);
        scratch.m_X[a].t = scratch.m_X[a].t + offset;
        skeleton::GlobalToLocalChain(skeleton, scratch, local, a, a);
    }
}

void HumanPoseToSkeletonPose(const HumanConstant& human, const HumanPose& pose, const HumanPose* rotationPose,
                             const xform& root, HumanPose& work, SkeletonPose& local, SkeletonPose& global)
{
    const skeleton::Skeleton& skeleton = *human.skeleton;
    CopyHumanPose(work, pose);
    work.m_RootX.t = work.m_RootX.t * human.bodyScale;
    work.m_RootX = math::XformMul(root, work.m_RootX);

    const HumanPose& goals = rotationPose != nullptr ? *rotationPose : pose;
    for (size_t g = 0; g < kGoalCount; ++g)
    {
        xform x = goals.m_GoalArray[g].m_X;
        x.t = x.t * human.bodyScale;
        x = math::XformMul(root, x);
        if (g < 2)
        {
            // From the sole to the ankle.
            const int32_t node = human.boneNodeIndex[g == 0 ? kLeftFoot : kRightFoot];
            const int32_t axes = skeleton.m_Node[node].m_AxesId;
            const float length = axes == -1 ? 0 : skeleton.m_AxesArray[axes].m_Length;
            x.t = x.t + math::QuatRotate(x.q, x.s * float4{-length, 0, 0, 0});
        }
        work.m_GoalArray[g].m_X = x;
    }

    skeleton::CopySkeletonPose(*human.defaultPose, local);
    FoldMissingBoneMuscles(human, work);
    MusclesToSkeletonPose(human, work, local);

    skeleton::LocalToGlobalPose(skeleton, local, global);
    const xform body = ComputeHumanRootX(human, global);
    const int32_t hips = human.boneNodeIndex[kHips];
    const float4 inverse = math::QuatConj(body.q);
    local.m_X[hips] = {math::QuatRotate(inverse, global.m_X[hips].t - body.t),
                       math::QuatMul(inverse, global.m_X[hips].q), global.m_X[hips].s};

    if (rotationPose != nullptr)
    {
        CopyHumanPose(work, *rotationPose, kCopyHumanPoseSkipTransforms);
        FoldMissingBoneMuscles(human, work);
        MusclesToSkeletonPose(human, work, local);
    }
    if (human.translationDoFEnabled != 0)
        ApplyTranslationDoFs(human, work, local, global);
    local.m_X[0] = work.m_RootX;
}
} // namespace human
} // namespace kinetra
