#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/HumanNames.h"
#include "Runtime/Animation/Kinetra/HumanPose.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"

namespace kinetra
{
namespace human
{
// A hand's phalanx nodes, finger by finger, proximal first; -1 where the avatar has no such bone.
struct HandConstant
{
    int32_t m_HandBoneIndex[kFingerCount * kPhalanxCount];
};

// Turns the hand's finger values into the local rotations of the phalanges it has.
void HandPoseToSkeletonPose(const HandConstant& hand, const skeleton::Skeleton& skeleton, const HandPose& pose,
                            skeleton::SkeletonPose& skeletonPose);
} // namespace human
} // namespace kinetra
