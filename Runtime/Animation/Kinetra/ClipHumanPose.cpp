#include "Runtime/Animation/Kinetra/ClipHumanPose.h"

#include "Runtime/Animation/Kinetra/ClipRootMotionCurves.h"
#include "Runtime/Animation/Kinetra/ClipTime.h"
#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
void ExtractClipHumanPose(const ClipMuscleConstant& constant, const ClipSampleInput& input, const float* values,
                          const MotionOutput& motion, human::HumanPose& pose)
{
    float position = 0, cycle = 0;
    ComputeClipTime(constant.m_LoopTime, position, cycle, input.m_Time < 0, input.m_Time, 0, 1,
                    constant.m_CycleOffset + input.m_CycleOffset, input.m_Speed);
    const bool mirror = constant.m_Mirror != input.m_Mirror;

    ReadHumanPoseFromValues(constant, values, pose);
    if (constant.m_LoopTime && constant.m_LoopBlend)
    {
        human::HumanPose delta;
        human::ScaleHumanPose(delta, constant.m_DeltaPose, position);
        human::AddHumanPose(pose, pose, delta);
    }
    if (mirror)
        human::MirrorHumanPose(pose);
    pose.m_RootX = motion.m_RootX;
    for (human::HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = math::XformMul(pose.m_RootX, goal.m_X);
}
} // namespace kinetra
