#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorPropertyBindings.h"
#include "Runtime/Animation/AvatarTransformBindings.h"
#include "Runtime/Animation/Kinetra/KinetraAllocator.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"

namespace
{
using kinetra::math::xform;
using kinetra::skeleton::Skeleton;
using kinetra::skeleton::SkeletonMatrixPose;
using kinetra::skeleton::SkeletonPose;

bool HasNodes(const Skeleton* skeleton)
{
    return skeleton != nullptr && skeleton->m_Count != 0;
}

// The node's placement in the skeleton from a local pose, its ancestors composed down to it.
xform GlobalNodeX(const Skeleton& skeleton, const SkeletonPose& local, int32_t node)
{
    xform global = local.m_X[node];
    for (int32_t parent = skeleton.m_Node[node].m_ParentId; parent >= 0; parent = skeleton.m_Node[parent].m_ParentId)
        global = kinetra::math::XformMul(local.m_X[parent], global);
    return global;
}

void PoseToGlobalMatrices(const Skeleton& skeleton, const SkeletonPose& local, SkeletonMatrixPose& matrices)
{
    kinetra::skeleton::SkeletonPoseToMatrices(local, matrices);
    kinetra::skeleton::LocalToGlobalMatrices(skeleton, matrices, matrices);
}
} // namespace

void Animator::WriteSkeletonMatrixPose()
{
    const kinetra::AvatarConstant& avatar = *m_AvatarData.m_AvatarConstant;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    kinetra::AvatarEvalOutput& output = *m_AvatarData.m_EvalOutput;
    if (!HasNodes(skeleton) || output.m_SkeletonPose == nullptr || output.m_MatrixPose == nullptr)
        return;
    SkeletonPose& pose = *output.m_SkeletonPose;
    const SkeletonPose* reference = avatar.m_AvatarSkeletonPose.Get();
    const kinetra::ValueArray& values = *output.m_Values;
    const std::vector<kinetra::AvatarBindingIndex>& bindings = m_GenericBindings->m_SkeletonBindings;
    const bool human = kinetra::IsHumanAvatar(avatar);
    const int32_t* avatarToHuman = avatar.m_AvatarToHumanIndices.Get();
    for (uint32_t node = 1; node < pose.m_Count; ++node)
    {
        // The human pose placed its bones already.
        if (human && avatarToHuman != nullptr && node < avatar.m_AvatarToHumanCount && avatarToHuman[node] != -1)
            continue;
        xform x =
            reference != nullptr && node < reference->m_Count ? reference->m_X[node] : kinetra::math::XformIdentity();
        if (node < bindings.size())
        {
            const kinetra::AvatarBindingIndex& binding = bindings[node];
            if (binding.m_Position >= 0)
                x.t = values.m_PositionValues[binding.m_Position];
            if (binding.m_Rotation >= 0)
                x.q = values.m_QuaternionValues[binding.m_Rotation];
            if (binding.m_Scale >= 0)
                x.s = values.m_ScaleValues[binding.m_Scale];
        }
        pose.m_X[node] = x;
    }
    if (!human)
        pose.m_X[0] = m_AvatarData.m_PersistentState->m_AvatarX;
    PoseToGlobalMatrices(*skeleton, pose, *output.m_MatrixPose);
    if (m_AvatarData.m_AvatarBindings != nullptr)
        WriteExposedTransforms(*m_AvatarData.m_AvatarBindings, *skeleton, pose, m_GenericBindings->m_ExposedScale);
    m_AvatarData.m_PersistentState->m_SkeletonPoseOutputReady = true;
}

const SkeletonMatrixPose* Animator::GetSkinningPose(SkeletonMatrixPose*& temporary, int32_t node, xform& nodeX) const
{
    temporary = nullptr;
    const kinetra::AvatarEvalOutput* output = m_AvatarData.m_EvalOutput;
    if (output == nullptr || output->m_MatrixPose == nullptr)
        return nullptr;
    const kinetra::AvatarConstant& avatar = *m_AvatarData.m_AvatarConstant;
    const Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    if (node < 0 || static_cast<uint32_t>(node) >= skeleton.m_Count)
        return nullptr;
    if (m_AvatarData.m_PersistentState->m_SkeletonPoseOutputReady)
    {
        nodeX = GlobalNodeX(skeleton, *output->m_SkeletonPose, node);
        return output->m_MatrixPose;
    }
    // Nothing was written this frame (a culled animator): the default pose where the avatar stands.
    kinetra::memory::KinetraAllocator allocator(kMemTempAlloc);
    SkeletonPose* pose = kinetra::skeleton::CreateSkeletonPose(skeleton, allocator);
    temporary = kinetra::skeleton::CreateSkeletonMatrixPose(skeleton, allocator);
    if (const SkeletonPose* defaults = avatar.m_AvatarDefaultPose.Get())
        kinetra::skeleton::CopySkeletonPose(*defaults, *pose);
    pose->m_X[0] = m_AvatarData.m_PersistentState->m_AvatarX;
    PoseToGlobalMatrices(skeleton, *pose, *temporary);
    nodeX = GlobalNodeX(skeleton, *pose, node);
    kinetra::skeleton::DestroySkeletonPose(pose, allocator);
    return temporary;
}

void Animator::ReleaseSkinningPose(SkeletonMatrixPose* temporary)
{
    kinetra::memory::KinetraAllocator allocator(kMemTempAlloc);
    kinetra::skeleton::DestroySkeletonMatrixPose(temporary, allocator);
}
