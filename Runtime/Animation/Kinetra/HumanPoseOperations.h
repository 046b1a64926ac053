#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/HumanPose.h"
#include "Runtime/Animation/Kinetra/HumanPoseMask.h"

namespace kinetra
{
namespace human
{
// Copies only the values, leaving the root and goal transforms.
inline constexpr uint32_t kCopyHumanPoseSkipTransforms = 1;

// None of these touches the grab transforms and the trailing hand floats, except InitHumanPose.
void InitHumanPose(HumanPose& pose);
void ResetHumanPose(HumanPose& pose);
// The root and goal transforms (unless skipped), muscles, finger values and translation DoFs.
void CopyHumanPose(HumanPose& destination, const HumanPose& source, uint32_t flags = 0);
// Each part copied when its bit is set, otherwise identity or zero.
void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
void ClearHumanPoseUnmasked(HumanPose& pose, const HumanPoseMask& mask);
// destination = base with delta applied; destination may be either input.
void AddHumanPose(HumanPose& destination, const HumanPose& base, const HumanPose& delta);
// destination = the delta that turns b into a, with unit scales.
void SubtractHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b);
// Rotations shortened by scaling their vector part; scales reset to 1.
void ScaleHumanPose(HumanPose& destination, const HumanPose& source, float weight);
void MirrorHumanPose(HumanPose& pose);
// The fixed rotation goal rotations are composed with, per goal.
math::float4 GetGoalOrientationOffset(int32_t goal);
} // namespace human
} // namespace kinetra
