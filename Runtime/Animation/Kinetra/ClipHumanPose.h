#pragma once

#include "Runtime/Animation/Kinetra/ClipMuscleConstant.h"
#include "Runtime/Animation/Kinetra/HumanPose.h"
#include "Runtime/Animation/Kinetra/MotionOutput.h"
#include "Runtime/Animation/Kinetra/RootMotion.h"

namespace kinetra
{
// The clip's sampled human curves as a pose: the loop blend's share of the delta pose added by where
// the clip is in its cycle, mirrored when asked, and placed on the motion's root (the goals with it).
void ExtractClipHumanPose(const ClipMuscleConstant& constant, const ClipSampleInput& input, const float* values,
                          const MotionOutput& motion, human::HumanPose& pose);
} // namespace kinetra
