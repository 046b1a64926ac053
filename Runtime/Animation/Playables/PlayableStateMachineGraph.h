#pragma once

#include "Runtime/Animation/Kinetra/StateMachineGraph.h"

// The state machine evaluation's view of a controller's own graph of animation playables: rewiring
// inside it never asks the animator to bind again.
class PlayableStateMachineGraph final : public kinetra::StateMachineGraph
{
public:
    int32_t GetInputCount(kinetra::StateMachineNode* playable) const override;
    kinetra::StateMachineNode* GetInput(kinetra::StateMachineNode* playable, int32_t index) const override;
    float GetInputWeight(kinetra::StateMachineNode* playable, int32_t index) const override;
    void SetInputWeight(kinetra::StateMachineNode* playable, int32_t index, float weight) override;
    void ConnectPlayable(kinetra::StateMachineNode* source, kinetra::StateMachineNode* target, int32_t sourceOutputPort,
                         int32_t targetInputPort) override;
    void DisconnectPlayableInput(kinetra::StateMachineNode* target, int32_t index) override;
    void SetClip(kinetra::StateMachineNode* clipPlayable, AnimationClip* clip) override;
    AnimationClip* GetClip(kinetra::StateMachineNode* clipPlayable) const override;
    uint32_t GetMessageMask(kinetra::StateMachineNode* clipPlayable) const override;
    void SetMessageMask(kinetra::StateMachineNode* clipPlayable, uint32_t mask) override;
    void SetClipMotion(kinetra::StateMachineNode* clipPlayable, const kinetra::ClipMotionProperties& motion) override;
    void SetClipTime(kinetra::StateMachineNode* clipPlayable, const kinetra::ClipTimeProperties& time) override;
    void SetCapture(kinetra::StateMachineNode* posePlayable) override;
    float GetClipLength(AnimationClip* clip) const override;
    int32_t GetClipInstanceID(AnimationClip* clip) const override;
    AnimationClip* ResolveClipReference(int32_t instanceID) const override;
};

class Playable;
inline kinetra::StateMachineNode* AsStateMachineNode(Playable* playable)
{
    return reinterpret_cast<kinetra::StateMachineNode*>(playable);
}
