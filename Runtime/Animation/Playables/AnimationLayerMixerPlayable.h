#pragma once
#include <vector>

#include "Runtime/Animation/Playables/AnimationPlayable.h"

// Stacks its inputs as layers, each over the ones before: overriding or adding, under its masks.
class AnimationLayerMixerPlayable : public AnimationPlayable
{
public:
    struct LayerSettings
    {
        bool m_RootMotionContributes = false;
        bool m_Additive = false;
        const kinetra::ValueArrayMask* m_ValueMask = nullptr;       // null for every value
        const kinetra::human::HumanPoseMask* m_HumanMask = nullptr; // null for the input's
    };

    explicit AnimationLayerMixerPlayable(PlayablePools& pools) : AnimationPlayable(pools) {}
    ~AnimationLayerMixerPlayable() override;

    bool SetInputConnection(Playable* node, int index) override;
    ManagedClassHandle GetManagedClass() const override;
    void ReleaseResources() override;
    void SetEvaluationConstant(const EvaluationConstant& constant) override;
    void ProcessAnimation(const EvaluationConstant& constant, const EvaluationInput& input,
                          EvaluationOutput& output) override;
    void ClearBindings() override { ReleaseResources(); }
    // Layers that weigh nothing fire no events.
    void CollectAnimationEvents(std::vector<AnimationEventRecord>& events, float weight) override;

    LayerSettings& GetLayerSettings(int index) { return m_LayerSettings[index]; }
    const LayerSettings& GetLayerSettings(int index) const { return m_LayerSettings[index]; }
    // With its own outputs each layer keeps what it wrote last, which the layer's nodes see as their base.
    void SetOwnsLayerOutputs(bool owns) { m_OwnsLayerOutputs = owns; }
    kinetra::PoseEvalOutput* GetLayerOutput(int index) const
    {
        return index < static_cast<int>(m_LayerOutputs.size()) ? m_LayerOutputs[index] : nullptr;
    }

private:
    void ReleaseLayerOutputs();
    EvaluationInput LayerInput(const EvaluationInput& input, int layer) const;

    std::vector<kinetra::PoseEvalOutput*> m_LayerOutputs;
    std::vector<LayerSettings> m_LayerSettings;
    bool m_OwnsLayerOutputs = false;
};
