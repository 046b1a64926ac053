#pragma once

#include "Runtime/Animation/Playables/AnimationPlayable.h"

// Holds a pose captured from the graph's output and plays it back, as the pose a transition was
// interrupted in.
class AnimationPosePlayable : public AnimationPlayable
{
public:
    explicit AnimationPosePlayable(PlayablePools& pools) : AnimationPlayable(pools) {}
    ~AnimationPosePlayable() override;

    void ReleaseResources() override;
    void SetEvaluationConstant(const EvaluationConstant& constant) override;
    void ProcessAnimation(const EvaluationConstant& constant, const EvaluationInput& input,
                          EvaluationOutput& output) override;
    void CapturePoses(const EvaluationConstant& constant, kinetra::PoseEvalOutput& output) override;

    void RequestCapture() { m_CaptureRequested = true; }
    bool IsCaptureRequested() const { return m_CaptureRequested; }

private:
    bool m_CaptureRequested = false;
    kinetra::PoseEvalOutput* m_Pose = nullptr;
};
