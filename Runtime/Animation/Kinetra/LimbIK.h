#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/Skeleton.h"

namespace kinetra
{
namespace skeleton
{
// A limb is three nodes a (root), b (middle), c (end), each the child of the one before. The kernels
// read the nodes' global translations as they are when called.

// Lengthens the limb by up to the fraction g when the target comes within g of full reach.
void StretchLimb(const Skeleton& skeleton, int32_t a, int32_t b, int32_t c, const math::float4& target,
                 const math::float4& g, SkeletonPose& local, SkeletonPose& global);
// Bends b and turns a so that c reaches the target, blended by weight from the current rotations.
void SolveTwoBoneLimb(const Skeleton& skeleton, int32_t a, int32_t b, int32_t c, const math::float4& target,
                      SkeletonPose& local, SkeletonPose& global, float weight);
// Turns a about the root-to-end axis so that b points toward the hint; nothing for a nearly straight limb.
void ApplyLimbHint(const Skeleton& skeleton, int32_t a, int32_t b, int32_t c, const math::float4& hint,
                   SkeletonPose& local, SkeletonPose& global, float weight, float threshold);
// Turns q so that the node's bone axis points where it points under the reference rotation.
void AlignBoneAxis(const Skeleton& skeleton, const math::float4& reference, math::float4& q, int32_t node);

// The shortest-arc rotation turning u's direction into v's; the identity for a zero vector.
math::float4 FromToRotation(const math::float4& u, const math::float4& v);
} // namespace skeleton
} // namespace kinetra
