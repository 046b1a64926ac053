#pragma once

#include "Runtime/Animation/Kinetra/Allocator.h"
#include "Runtime/Animation/Kinetra/HumanPose.h"
#include "Runtime/Animation/Kinetra/HumanPoseMask.h"
#include "Runtime/Animation/Kinetra/MotionOutput.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"

namespace kinetra
{
// What one animation playable hands the next: the values of every bound property with a flag for each
// one written, the root motion and, for human avatars, the human poses.
struct PoseEvalOutput
{
    ValueArray* m_Values = nullptr;
    ValueArrayMask* m_ValueMask = nullptr;
    MotionOutput* m_MotionOutput = nullptr;
    human::HumanPose* m_HumanPose = nullptr;
    human::HumanPose* m_SecondHumanPose = nullptr;
};

// The motion record comes with root motion or a human avatar; the human poses with the latter.
PoseEvalOutput* BuildPoseEvalOutput(const ValueArrayConstant& constant, bool rootMotion, bool human,
                                    bool withoutSecondPose, memory::Allocator& allocator);
void ReleasePoseEvalOutput(PoseEvalOutput* output, memory::Allocator& allocator);
// Values kind by kind over the common prefix, the mask, the motion record and (human) the poses under
// the mask.
void CopyPoseEvalOutput(const PoseEvalOutput& source, PoseEvalOutput& destination, bool rootMotion, bool human,
                        const human::HumanPoseMask& mask);
} // namespace kinetra
