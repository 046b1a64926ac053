#include "Runtime/Animation/Playables/AnimationLayerMixerPlayable.h"

#include "Runtime/Animation/Kinetra/HumanPoseBlend.h"
#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"
#include "Runtime/Animation/Kinetra/ValueArrayBlend.h"
#include "Runtime/Pravix/AnimationManagedTypeTable.h"

using namespace kinetra;

AnimationLayerMixerPlayable::~AnimationLayerMixerPlayable()
{
    ReleaseLayerOutputs();
}

bool AnimationLayerMixerPlayable::SetInputConnection(Playable* node, int index)
{
    const bool connected = AnimationPlayable::SetInputConnection(node, index);
    m_LayerSettings.resize(GetInputCount());
    return connected;
}

ManagedClassHandle AnimationLayerMixerPlayable::GetManagedClass() const
{
    return GetAnimationManagedTypeTable().animationLayerMixerPlayable;
}

void AnimationLayerMixerPlayable::ReleaseLayerOutputs()
{
    for (PoseEvalOutput* output : m_LayerOutputs)
        ReleasePoseEvalOutput(output, m_Allocator);
    m_LayerOutputs.clear();
}

void AnimationLayerMixerPlayable::ReleaseResources()
{
    ReleaseLayerOutputs();
    AnimationPlayable::ReleaseResources();
}

void AnimationLayerMixerPlayable::SetEvaluationConstant(const EvaluationConstant& constant)
{
    if (m_OwnsLayerOutputs && !m_Bound && constant.m_ValueConstant != nullptr)
    {
        ReleaseLayerOutputs();
        for (int i = 0; i < GetInputCount(); ++i)
        {
            PoseEvalOutput* output = BuildPoseEvalOutput(*constant.m_ValueConstant, constant.m_RootMotion,
                                                         constant.m_Human, constant.m_WithoutSecondPose, m_Allocator);
            if (output != nullptr && constant.m_DefaultValues != nullptr)
                ValueArrayCopy(*constant.m_DefaultValues, *output->m_Values);
            m_LayerOutputs.push_back(output);
        }
    }
    AnimationPlayable::SetEvaluationConstant(constant);
}

void AnimationLayerMixerPlayable::CollectAnimationEvents(std::vector<AnimationEventRecord>& events, float weight)
{
    for (int i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* node = GetAnimationInput(i); node != nullptr && weight * GetInputWeight(i) > 0)
            node->CollectAnimationEvents(events, weight * GetInputWeight(i));
}

EvaluationInput AnimationLayerMixerPlayable::LayerInput(const EvaluationInput& input, int layer) const
{
    const LayerSettings& settings = m_LayerSettings[layer];
    EvaluationInput layerInput = input;
    layerInput.m_Additive = settings.m_Additive;
    if (settings.m_HumanMask != nullptr)
        layerInput.m_HumanMask = *settings.m_HumanMask;
    if (PoseEvalOutput* own = m_OwnsLayerOutputs ? GetLayerOutput(layer) : nullptr)
        layerInput.m_BaseValues = own->m_Values;
    return layerInput;
}

void AnimationLayerMixerPlayable::ProcessAnimation(const EvaluationConstant& constant, const EvaluationInput& input,
                                                   EvaluationOutput& output)
{
    PoseEvalOutput& pose = *output.m_Pose;
    if (GetInputCount() == 1)
    {
        // A lone layer is evaluated whatever its weight.
        AnimationPlayable* node = GetAnimationInput(0);
        if (node == nullptr)
            return;
        const EvaluationInput layerInput = LayerInput(input, 0);
        node->ProcessAnimation(constant, layerInput, output);
        if (const ValueArrayMask* mask = m_LayerSettings[0].m_ValueMask)
            AndValueArrayMask(*pose.m_ValueMask, *mask);
        if (constant.m_Human && pose.m_HumanPose != nullptr)
            human::ClearHumanPoseUnmasked(*pose.m_HumanPose, layerInput.m_HumanMask);
        if (PoseEvalOutput* own = m_OwnsLayerOutputs ? GetLayerOutput(0) : nullptr)
            CopyPoseEvalOutput(pose, *own, constant.m_RootMotion, constant.m_Human, layerInput.m_HumanMask);
        return;
    }

    const bool wantMotion = constant.m_RootMotion || constant.m_Human;
    FillValueArrayMask(*pose.m_ValueMask, 1);
    if (wantMotion && pose.m_MotionOutput != nullptr)
        InitMotionOutput(*pose.m_MotionOutput);
    if (constant.m_Human)
        for (human::HumanPose* human : {pose.m_HumanPose, pose.m_SecondHumanPose})
            if (human != nullptr)
                human::ResetHumanPose(*human);

    memory::KinetraAllocator temporary(kMemTempAlloc);
    PoseEvalOutput* shared = nullptr;
    static const ValueArray kNoDefaults;
    const ValueArray& defaults = constant.m_DefaultValues != nullptr ? *constant.m_DefaultValues : kNoDefaults;
    for (int i = 0; i < GetInputCount(); ++i)
    {
        const float w = GetInputWeight(i);
        AnimationPlayable* node = GetAnimationInput(i);
        if (!(w > 0) || node == nullptr)
            continue;
        PoseEvalOutput* layer = m_OwnsLayerOutputs ? GetLayerOutput(i) : nullptr;
        if (layer == nullptr)
        {
            if (shared == nullptr)
                shared = BuildPoseEvalOutput(*constant.m_ValueConstant, constant.m_RootMotion, constant.m_Human,
                                             constant.m_WithoutSecondPose, temporary);
            layer = shared;
        }
        const LayerSettings& settings = m_LayerSettings[i];
        const EvaluationInput layerInput = LayerInput(input, i);
        EvaluationOutput layerOutput{layer, 0};
        node->ProcessAnimation(constant, layerInput, layerOutput);
        output.m_Flags |= layerOutput.m_Flags;
        if (settings.m_ValueMask != nullptr)
            AndValueArrayMask(*layer->m_ValueMask, *settings.m_ValueMask);
        BlendLayer(defaults, *layer->m_Values, *layer->m_ValueMask, settings.m_Additive, *pose.m_Values,
                   *pose.m_ValueMask, w);
        if (!settings.m_Additive && wantMotion && pose.m_MotionOutput != nullptr && layer->m_MotionOutput != nullptr)
            LerpMotionOutput(*pose.m_MotionOutput, *layer->m_MotionOutput,
                             constant.m_RootMotion && settings.m_RootMotionContributes, constant.m_Human,
                             layerInput.m_HumanMask, w);
        if (!constant.m_Human || pose.m_HumanPose == nullptr || layer->m_HumanPose == nullptr)
            continue;
        // The hands take part only where the avatar has them rigged.
        human::HumanPoseMask mask = layerInput.m_HumanMask;
        const human::HumanConstant* rig = constant.m_Avatar != nullptr ? constant.m_Avatar->m_HumanRig.Get() : nullptr;
        if (rig == nullptr || rig->leftHandRigged == 0)
            mask.Set(human::kMaskLeftHandBit, false);
        if (rig == nullptr || rig->rightHandRigged == 0)
            mask.Set(human::kMaskRightHandBit, false);
        auto blend = [&](human::HumanPose& into, const human::HumanPose& from)
        {
            if (settings.m_Additive)
                human::BlendHumanPoseAdditive(into, from, mask, w);
            else
                human::BlendHumanPoseOverride(into, from, mask, w);
        };
        blend(*pose.m_HumanPose, *layer->m_HumanPose);
        if (mask.Test(0) && pose.m_SecondHumanPose != nullptr && layer->m_SecondHumanPose != nullptr)
            blend(*pose.m_SecondHumanPose, *layer->m_SecondHumanPose);
    }
    ReleasePoseEvalOutput(shared, temporary);
    InvertValueArrayMask(*pose.m_ValueMask);
}
