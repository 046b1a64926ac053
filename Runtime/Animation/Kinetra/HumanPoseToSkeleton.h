#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/HumanConstant.h"
#include "Runtime/Animation/Kinetra/HumanPose.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"

namespace kinetra
{
namespace human
{
// Replaces the bone's local rotation from its muscles; nothing for a bone the avatar lacks.
void MusclesToBoneRotation(const HumanConstant& human, const HumanPose& pose, skeleton::SkeletonPose& local,
                           int32_t bone);
// Bones 1-23 in order, then the rigged hands.
void MusclesToSkeletonPose(const HumanConstant& human, const HumanPose& pose, skeleton::SkeletonPose& local);
// Hands the muscles of an absent neck, chest or shoulder on to the bone that takes its turn.
void FoldMissingBoneMuscles(const HumanConstant& human, HumanPose& pose);

math::float4 SegmentMassCenter(const HumanConstant& human, const skeleton::SkeletonPose& global, int32_t bone);
// The body's orientation relative to the avatar's reference orientation.
math::float4 ComputeBodyOrientation(const HumanConstant& human, const skeleton::SkeletonPose& global);
// The mass centre and body orientation; without any mass the centre is the hips'.
math::xform ComputeHumanRootX(const HumanConstant& human, const skeleton::SkeletonPose& global);
void ApplyTranslationDoFs(const HumanConstant& human, const HumanPose& pose, skeleton::SkeletonPose& local,
                          skeleton::SkeletonPose& scratch);

// Fills work and local from pose, placed at root; rotations come from rotationPose when given. global is
// working storage only.
void HumanPoseToSkeletonPose(const HumanConstant& human, const HumanPose& pose, const HumanPose* rotationPose,
                             const math::xform& root, HumanPose& work, skeleton::SkeletonPose& local,
                             skeleton::SkeletonPose& global);
} // namespace human
} // namespace kinetra
