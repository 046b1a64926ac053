#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/Skeleton.h"

namespace kinetra
{
namespace skeleton
{
// A node's joint frame rotations; the identity for a node without axes.
math::float4 PreRotation(const Skeleton& skeleton, int32_t node);
math::float4 PostRotation(const Skeleton& skeleton, int32_t node);
// The node's local rotation as limit-normalised axis values; a node without axes reads the tangent form.
math::float4 RotationToAxes(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node);
// Writes the node's local rotation from axis values; translation and scale are left.
void AxesToRotation(const Skeleton& skeleton, SkeletonPose& pose, const math::float4& values, int32_t node);
} // namespace skeleton
} // namespace kinetra
