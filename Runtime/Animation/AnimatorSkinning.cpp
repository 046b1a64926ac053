#include "Runtime/Animation/AnimatorSkinning.h"

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace
{
using kinetra::math::float4;
using kinetra::skeleton::AffineMatrix;

void SetColumn(Matrix4x4f& m, int column, const float4& v, float w)
{
    m[4 * column + 0] = v.x;
    m[4 * column + 1] = v.y;
    m[4 * column + 2] = v.z;
    m[4 * column + 3] = w;
}

Matrix4x4f ToMatrix(const AffineMatrix& a)
{
    Matrix4x4f m;
    SetColumn(m, 0, a.c0, 0);
    SetColumn(m, 1, a.c1, 0);
    SetColumn(m, 2, a.c2, 0);
    SetColumn(m, 3, a.c3, 1);
    return m;
}

float4 Column(const Matrix4x4f& m, int column)
{
    return {m[4 * column + 0], m[4 * column + 1], m[4 * column + 2], 0};
}

// The 3×3 part of a applied to v.
float4 Linear(const AffineMatrix& a, const float4& v)
{
    return a.c0 * v.x + a.c1 * v.y + a.c2 * v.z;
}

bool IsNode(int32_t index, uint32_t count)
{
    return index >= 0 && static_cast<uint32_t>(index) < count;
}
} // namespace

bool MapBonesToAvatarSkeleton(Animator& animator, const uint32_t* hashes, int32_t count, int32_t* indices)
{
    if (animator.GetHasTransformHierarchy())
        return false;
    const kinetra::AvatarConstant* avatar = animator.GetAvatarConstant();
    const kinetra::skeleton::Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton == nullptr)
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t node = kinetra::skeleton::FindSkeletonNode(*skeleton, hashes[i]);
        if (node == -1)
        {
            const Avatar* object = animator.GetAvatar();
            const std::string text = FormatToString(
                "The input bones do not match the skeleton of the Avatar(%s).\nPlease check if the Avatar is "
                "generated in optimized mode, or if the Avatar is valid for the attached SkinnedMeshRenderer.",
                object != nullptr ? object->GetName() : "NULL");
            ErrorStringObject(text.c_str(), animator.GetAvatarInstanceID());
            return false;
        }
        indices[i] = node;
    }
    return true;
}

bool EvaluateSkinPose(SkinPoseJob& job)
{
    kinetra::skeleton::SkeletonMatrixPose* temporary = nullptr;
    kinetra::math::xform rootX;
    const kinetra::skeleton::SkeletonMatrixPose* pose =
        job.animator != nullptr
            ? static_cast<const Animator&>(*job.animator).GetSkinningPose(temporary, job.rootIndex, rootX)
            : nullptr;
    if (pose == nullptr)
    {
        ErrorString("no animated pose. thread failure.");
        for (int32_t i = 0; i < job.matrixCount; ++i)
            job.matrices[i] = Matrix4x4f::identity;
        return false;
    }
    const uint32_t nodes = pose->m_Count;
    // Undo the root's rotation and placement; its scale never came in.
    const float4 inverse = kinetra::math::QuatConj(kinetra::math::QuatNormalize(rootX.q));
    const float4 offset = kinetra::math::QuatRotate(inverse, float4{0, 0, 0, 0} - pose->m_X[job.rootIndex].c3);
    for (int32_t i = 0; i < job.matrixCount; ++i)
    {
        const int32_t node = job.boneIndices[i];
        if (!IsNode(node, nodes))
        {
            job.matrices[i] = Matrix4x4f::identity;
            continue;
        }
        const AffineMatrix& a = pose->m_X[node];
        if (job.mode != 0)
        {
            job.matrices[i] = ToMatrix(a);
            continue;
        }
        AffineMatrix m;
        m.c0 = kinetra::math::QuatRotate(inverse, a.c0);
        m.c1 = kinetra::math::QuatRotate(inverse, a.c1);
        m.c2 = kinetra::math::QuatRotate(inverse, a.c2);
        m.c3 = offset + kinetra::math::QuatRotate(inverse, a.c3);
        if (job.bindPoses != nullptr && i < job.bindPoseCount)
        {
            const Matrix4x4f& b = job.bindPoses[i];
            AffineMatrix bound;
            bound.c0 = Linear(m, Column(b, 0));
            bound.c1 = Linear(m, Column(b, 1));
            bound.c2 = Linear(m, Column(b, 2));
            bound.c3 = m.c3 + Linear(m, Column(b, 3));
            m = bound;
        }
        job.matrices[i] = ToMatrix(m);
    }
    Animator::ReleaseSkinningPose(temporary);
    return true;
}
