#include "Runtime/Animation/Playables/AnimationPosePlayable.h"

using namespace kinetra;

AnimationPosePlayable::~AnimationPosePlayable()
{
    ReleasePoseEvalOutput(m_Pose, m_Allocator);
}

void AnimationPosePlayable::ReleaseResources()
{
    ReleasePoseEvalOutput(m_Pose, m_Allocator);
    m_Pose = nullptr;
    AnimationPlayable::ReleaseResources();
}

void AnimationPosePlayable::SetEvaluationConstant(const EvaluationConstant& constant)
{
    if (!m_Bound && m_Pose == nullptr && constant.m_ValueConstant != nullptr)
        m_Pose = BuildPoseEvalOutput(*constant.m_ValueConstant, constant.m_RootMotion, constant.m_Human,
                                     constant.m_WithoutSecondPose, m_Allocator);
    AnimationPlayable::SetEvaluationConstant(constant);
}

void AnimationPosePlayable::ProcessAnimation(const EvaluationConstant& constant, const EvaluationInput& input,
                                             EvaluationOutput& output)
{
    if (m_Pose == nullptr)
    {
        ClearEvaluationPose(constant, *output.m_Pose);
        return;
    }
    CopyPoseEvalOutput(*m_Pose, *output.m_Pose, constant.m_RootMotion, constant.m_Human, input.m_HumanMask);
}

void AnimationPosePlayable::CapturePoses(const EvaluationConstant& constant, PoseEvalOutput& output)
{
    if (m_CaptureRequested && m_Pose != nullptr)
    {
        CopyPoseEvalOutput(output, *m_Pose, constant.m_RootMotion, constant.m_Human, human::FullHumanPoseMask());
        m_CaptureRequested = false;
    }
    AnimationPlayable::CapturePoses(constant, output);
}
