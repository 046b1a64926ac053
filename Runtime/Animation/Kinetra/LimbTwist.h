#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/HumanConstant.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"

namespace kinetra
{
namespace human
{
// The bones a goal's chain runs through: top, middle and end.
struct GoalChain
{
    int32_t top, middle, end;
};
GoalChain GetGoalChain(int32_t goal);

// Bone keeps *share of its twist and hands the rest to child, whose orientation stays. scratch takes
// rotations relative to the bone's parent; its other contents are overwritten.
void DistributeLimbTwist(const HumanConstant& human, skeleton::SkeletonPose& local, skeleton::SkeletonPose& scratch,
                         int32_t bone, int32_t child, const float* share);
// The lower segment of each limb before the upper, with the avatar's four shares.
void DistributeAllLimbTwists(const HumanConstant& human, skeleton::SkeletonPose& local,
                             skeleton::SkeletonPose& scratch);
// Moves the end bone's twist into the middle bone, keeping the end's orientation; an end twisted less
// than the threshold (degrees) is left with its middle bone.
void TransferEndTwist(const HumanConstant& human, skeleton::SkeletonPose& local, skeleton::SkeletonPose& scratch,
                      int32_t middle, int32_t end, int32_t passes, float thresholdDegrees);
// Sets the goal's end bone to the world rotation, then takes its twist into the middle bone.
void SetEndEffectorRotation(const HumanConstant& human, const math::float4& rotation, int32_t goal,
                            skeleton::SkeletonPose& local, const skeleton::SkeletonPose& global,
                            skeleton::SkeletonPose& scratch);
} // namespace human
} // namespace kinetra
