#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/HumanConstant.h"
#include "Runtime/Animation/Kinetra/HumanPose.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"

namespace kinetra
{
namespace human
{
// The world rotation about pivot, weighted by weight.x, that brings the point looked at from origin
// along the frame's axis onto target.
math::float4 LookAtRotation(const math::float4& pivot, const math::float4& origin, const math::float4& frame,
                            const math::float4& axis, const math::float4& target, const math::float4& weight);
// Turns the spine, chest, neck, head and eyes toward the look-at target, then moves each limb toward its
// goal. global must hold the global pose of local on entry; scratch is working storage.
void SolveLookAtAndGoals(const HumanConstant& human, const HumanPose& pose, skeleton::SkeletonPose& local,
                         skeleton::SkeletonPose& global, skeleton::SkeletonPose& scratch);
// Where the goal's middle joint points in the current pose.
math::float4 ComputeGoalHintPosition(const HumanConstant& human, const skeleton::SkeletonPose& global, int32_t goal);
} // namespace human
} // namespace kinetra
