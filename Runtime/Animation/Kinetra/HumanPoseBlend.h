#pragma once

#include "Runtime/Animation/Kinetra/HumanPose.h"
#include "Runtime/Animation/Kinetra/HumanPoseMask.h"

namespace kinetra
{
namespace human
{
// A weighted sum: zero once, accumulate each input, finish with the sum of the weights. Rotations add
// in the accumulator's hemisphere and the missing weight is filled with the identity rotation.
void ZeroHumanPose(HumanPose& accumulator);
void AccumulateHumanPose(HumanPose& accumulator, const HumanPose& pose, float weight);
void FinishAccumulatedHumanPose(HumanPose& accumulator, const float* weightSum);

// Layers over what lies below, only the masked parts; a weight not above 0 does nothing.
void BlendHumanPoseOverride(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask, float weight);
void BlendHumanPoseAdditive(HumanPose& destination, const HumanPose& delta, const HumanPoseMask& mask, float weight);
} // namespace human
} // namespace kinetra
