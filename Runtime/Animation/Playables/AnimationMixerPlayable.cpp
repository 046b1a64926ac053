#include "Runtime/Animation/Playables/AnimationMixerPlayable.h"

#include "Runtime/Animation/Kinetra/HumanPoseBlend.h"
#include "Runtime/Animation/Kinetra/ValueArrayBlend.h"
#include "Runtime/Pravix/AnimationManagedTypeTable.h"

using namespace kinetra;

ManagedClassHandle AnimationMixerPlayable::GetManagedClass() const
{
    return GetAnimationManagedTypeTable().animationMixerPlayable;
}

void AnimationMixerPlayable::ProcessAnimation(const EvaluationConstant& constant, const EvaluationInput& input,
                                              EvaluationOutput& output)
{
    PoseEvalOutput& pose = *output.m_Pose;
    int active = 0;
    AnimationPlayable* single = nullptr;
    float singleWeight = 0;
    for (int i = 0; i < GetInputCount(); ++i)
    {
        AnimationPlayable* node = GetAnimationInput(i);
        if (node == nullptr || !(GetInputWeight(i) > 0))
            continue;
        ++active;
        single = node;
        singleWeight = GetInputWeight(i);
    }
    if (active == 0)
    {
        ClearEvaluationPose(constant, pose);
        return;
    }
    if (active == 1 && singleWeight == 1)
    {
        single->ProcessAnimation(constant, input, output);
        return;
    }

    const bool wantMotion = constant.m_RootMotion || constant.m_Human;
    ClearValueArrayMask(*pose.m_ValueMask);
    if (wantMotion && pose.m_MotionOutput != nullptr)
        ClearMotionOutput(*pose.m_MotionOutput);
    if (constant.m_Human)
        for (human::HumanPose* human : {pose.m_HumanPose, pose.m_SecondHumanPose})
            if (human != nullptr)
                human::ZeroHumanPose(*human);

    memory::KinetraAllocator temporary(kMemTempAlloc);
    ValueArrayWeight* weights = CreateValueArrayWeight(*constant.m_ValueConstant, temporary);
    PoseEvalOutput* scratch = BuildPoseEvalOutput(*constant.m_ValueConstant, constant.m_RootMotion, constant.m_Human,
                                                  constant.m_WithoutSecondPose, temporary);
    float sum = 0;
    for (int i = 0; i < GetInputCount(); ++i)
    {
        AnimationPlayable* node = GetAnimationInput(i);
        const float w = GetInputWeight(i);
        if (node == nullptr || !(w > 0))
            continue;
        sum += w;
        EvaluationOutput inputOutput{scratch, 0};
        node->ProcessAnimation(constant, input, inputOutput);
        output.m_Flags |= inputOutput.m_Flags;
        AccumulateWeighted(*pose.m_Values, *weights, *pose.m_ValueMask, *scratch->m_Values, *scratch->m_ValueMask, w);
        if (wantMotion && pose.m_MotionOutput != nullptr && scratch->m_MotionOutput != nullptr)
            AddMotionOutput(*pose.m_MotionOutput, *scratch->m_MotionOutput, constant.m_RootMotion, constant.m_Human,
                            input.m_HumanMask, w);
        if (constant.m_Human && pose.m_HumanPose != nullptr && scratch->m_HumanPose != nullptr)
            human::AccumulateHumanPose(*pose.m_HumanPose, *scratch->m_HumanPose, w);
        if (constant.m_Human && pose.m_SecondHumanPose != nullptr && scratch->m_SecondHumanPose != nullptr)
            human::AccumulateHumanPose(*pose.m_SecondHumanPose, *scratch->m_SecondHumanPose, w);
    }
    FinishAccumulation(*pose.m_Values, *pose.m_ValueMask, *weights,
                       input.m_Additive ? nullptr : constant.m_DefaultValues);
    if (wantMotion && pose.m_MotionOutput != nullptr)
        NormalizeMotionOutput(*pose.m_MotionOutput, constant.m_RootMotion, constant.m_Human, input.m_HumanMask, sum);
    if (constant.m_Human)
        for (human::HumanPose* human : {pose.m_HumanPose, pose.m_SecondHumanPose})
            if (human != nullptr)
                human::FinishAccumulatedHumanPose(*human, &sum);
    ReleasePoseEvalOutput(scratch, temporary);
    DestroyValueArrayWeight(weights, temporary);
}
