#include "Runtime/Animation/Kinetra/HumanConstant.h"

namespace kinetra
{
namespace human
{
namespace
{
constexpr int32_t kRequiredBones[] = {kHips,          kLeftUpperLeg, kRightUpperLeg, kLeftLowerLeg, kRightLowerLeg,
                                      kLeftFoot,      kRightFoot,    kSpine,         kHead,         kLeftUpperArm,
                                      kRightUpperArm, kLeftLowerArm, kRightLowerArm, kLeftHand,     kRightHand};

bool HandUsable(const HandConstant* hand, int32_t count)
{
    if (hand == nullptr)
        return false;
    for (int32_t node : hand->m_HandBoneIndex)
        if (node < -1 || node >= count)
            return false;
    return true;
}
} // namespace

bool IsHumanConstantUsable(const HumanConstant& human)
{
    const skeleton::Skeleton* skeleton = human.skeleton.Get();
    if (skeleton == nullptr || skeleton->m_Count == 0 || skeleton->m_Node.IsNull())
        return false;
    const int32_t count = static_cast<int32_t>(skeleton->m_Count);
    if (skeleton->m_Node[0].m_ParentId != -1)
        return false;
    for (int32_t i = 1; i < count; ++i)
    {
        const skeleton::SkeletonNode& node = skeleton->m_Node[i];
        if (node.m_ParentId < 0 || node.m_ParentId >= i)
            return false;
        if (node.m_AxesId < -1 || node.m_AxesId >= static_cast<int32_t>(skeleton->m_AxesCount))
            return false;
    }
    for (int32_t node : human.boneNodeIndex)
        if (node < -1 || node >= count)
            return false;
    for (int32_t bone : kRequiredBones)
        if (human.boneNodeIndex[bone] == -1)
            return false;
    // The hips' parent carries the root transform.
    if (human.boneNodeIndex[kHips] == 0)
        return false;
    const skeleton::SkeletonPose* pose = human.defaultPose.Get();
    if (pose == nullptr || pose->m_Count < skeleton->m_Count)
        return false;
    if (human.leftHandRigged != 0 && !HandUsable(human.leftHand.Get(), count))
        return false;
    if (human.rightHandRigged != 0 && !HandUsable(human.rightHand.Get(), count))
        return false;
    return true;
}
} // namespace human
} // namespace kinetra
