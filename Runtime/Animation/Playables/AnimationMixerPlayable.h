#pragma once

#include "Runtime/Animation/Playables/AnimationPlayable.h"

// Sums its inputs by their weights, as they are: weights short of 1 leave room for the defaults.
class AnimationMixerPlayable : public AnimationPlayable
{
public:
    explicit AnimationMixerPlayable(PlayablePools& pools) : AnimationPlayable(pools) {}

    ManagedClassHandle GetManagedClass() const override;
    void ProcessAnimation(const EvaluationConstant& constant, const EvaluationInput& input,
                          EvaluationOutput& output) override;
    const char* GetTypeName() const override { return "AnimationMixerPlayable"; }
};
