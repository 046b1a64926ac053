#pragma once

#include "Runtime/Animation/Kinetra/ClipMuscleConstant.h"
#include "Runtime/Animation/Kinetra/Math/Xform.h"
#include "Runtime/Animation/Kinetra/MotionOutput.h"

namespace kinetra
{
// What a clip playable hands the kernels each frame. Times are normalised by the clip length.
struct ClipSampleInput
{
    float m_Time = 0;
    float m_PreviousTime = 0;
    // Its sign reads the clip backwards; its magnitude turns normalised time into seconds.
    float m_Speed = 1;
    // Combined with the clip's own mirror flag by exclusive or.
    bool m_Mirror = false;
    float m_CycleOffset = 0;
    bool m_AccumulateCycles = false;
    bool m_RelativeToStart = false;
};

// The root motion between the clip's values sampled at the previous and at the current time, with
// the clip's loop, placement and mirror settings applied. Human asks for the feet too.
void EvaluateRootMotion(const ClipMuscleConstant& constant, const ClipSampleInput& input, const float* previousValues,
                        const float* currentValues, MotionOutput& output, bool human);

// x moved by n completed cycles of the start-to-stop displacement, backwards when n or the speed is
// negative (not both).
math::xform AccumulateLoopCycles(const math::xform& x, const math::xform& start, const math::xform& stop, int n,
                                 float speed);
// d applied n times; the identity for n ≤ 0. d's scale is ignored.
math::xform XformPower(const math::xform& d, int n);
} // namespace kinetra
