#include "Runtime/Animation/Playables/PlayableStateMachineGraph.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Playables/AnimationClipPlayable.h"
#include "Runtime/Animation/Playables/AnimationPosePlayable.h"

namespace
{
Playable* AsPlayable(kinetra::StateMachineNode* node)
{
    return reinterpret_cast<Playable*>(node);
}

// Null for a node of another kind.
AnimationClipPlayable* AsClip(kinetra::StateMachineNode* node)
{
    return dynamic_cast<AnimationClipPlayable*>(AsPlayable(node));
}
} // namespace

int32_t PlayableStateMachineGraph::GetInputCount(kinetra::StateMachineNode* playable) const
{
    return AsPlayable(playable)->GetInputCount();
}

kinetra::StateMachineNode* PlayableStateMachineGraph::GetInput(kinetra::StateMachineNode* playable, int32_t index) const
{
    Playable* node = AsPlayable(playable);
    return index >= 0 && index < node->GetInputCount() ? AsStateMachineNode(node->GetInput(index).m_Node) : nullptr;
}

float PlayableStateMachineGraph::GetInputWeight(kinetra::StateMachineNode* playable, int32_t index) const
{
    return AsPlayable(playable)->GetInputWeight(index);
}

void PlayableStateMachineGraph::SetInputWeight(kinetra::StateMachineNode* playable, int32_t index, float weight)
{
    AsPlayable(playable)->SetInputWeight(index, weight);
}

void PlayableStateMachineGraph::ConnectPlayable(kinetra::StateMachineNode* source, kinetra::StateMachineNode* target,
                                                int32_t sourceOutputPort, int32_t targetInputPort)
{
    Playable* from = AsPlayable(source);
    // A node feeds one input: it leaves the one it fed before.
    if (from != nullptr && sourceOutputPort >= 0 && sourceOutputPort < from->GetOutputCount())
        if (Playable* previous = from->GetOutput(sourceOutputPort).m_Node)
            for (int i = 0; i < previous->GetInputCount(); ++i)
                if (previous->GetInput(i).m_Node == from)
                {
                    const float weight = previous->GetInputWeight(i);
                    DisconnectWithoutRebind(previous, i);
                    previous->SetInputWeight(i, weight);
                }
    Playable* into = AsPlayable(target);
    const float weight = into->GetInputWeight(targetInputPort);
    ConnectWithoutRebind(from, into, sourceOutputPort, targetInputPort);
    if (weight >= 0)
        into->SetInputWeight(targetInputPort, weight);
}

void PlayableStateMachineGraph::DisconnectPlayableInput(kinetra::StateMachineNode* target, int32_t index)
{
    DisconnectWithoutRebind(AsPlayable(target), index);
}

void PlayableStateMachineGraph::SetClip(kinetra::StateMachineNode* clipPlayable, AnimationClip* clip)
{
    if (AnimationClipPlayable* node = AsClip(clipPlayable))
        node->SetClip(clip);
}

AnimationClip* PlayableStateMachineGraph::GetClip(kinetra::StateMachineNode* clipPlayable) const
{
    AnimationClipPlayable* node = AsClip(clipPlayable);
    return node != nullptr ? node->GetClip() : nullptr;
}

uint32_t PlayableStateMachineGraph::GetMessageMask(kinetra::StateMachineNode* clipPlayable) const
{
    AnimationClipPlayable* node = AsClip(clipPlayable);
    return node != nullptr ? node->GetMessageMask() : 0;
}

void PlayableStateMachineGraph::SetMessageMask(kinetra::StateMachineNode* clipPlayable, uint32_t mask)
{
    if (AnimationClipPlayable* node = AsClip(clipPlayable))
        node->SetMessageMask(mask);
}

void PlayableStateMachineGraph::SetClipMotion(kinetra::StateMachineNode* clipPlayable,
                                              const kinetra::ClipMotionProperties& motion)
{
    if (AnimationClipPlayable* node = AsClip(clipPlayable))
    {
        node->SetCycleSpeed(motion.m_TimeScale);
        node->SetMirror(motion.m_Mirror);
        node->SetCycleOffset(motion.m_CycleOffset);
    }
}

void PlayableStateMachineGraph::SetClipTime(kinetra::StateMachineNode* clipPlayable,
                                            const kinetra::ClipTimeProperties& time)
{
    if (AnimationClipPlayable* node = AsClip(clipPlayable))
    {
        node->SetTime(time.m_PreviousTime);
        node->SetTime(time.m_Time);
        // The controller's clips stay paused, so their frames start here rather than in PrepareFrame.
        node->AdvanceStart(time.m_Time != time.m_PreviousTime);
        node->SetLeaveUnanimatedValues(!time.m_NoFallback);
    }
}

void PlayableStateMachineGraph::SetCapture(kinetra::StateMachineNode* posePlayable)
{
    if (auto* node = dynamic_cast<AnimationPosePlayable*>(AsPlayable(posePlayable)))
        node->RequestCapture();
}

float PlayableStateMachineGraph::GetClipLength(AnimationClip* clip) const
{
    return clip != nullptr ? clip->GetLength() : 0;
}

int32_t PlayableStateMachineGraph::GetClipInstanceID(AnimationClip* clip) const
{
    return clip != nullptr ? clip->GetInstanceID() : 0;
}

AnimationClip* PlayableStateMachineGraph::ResolveClipReference(int32_t instanceID) const
{
    return dynamic_cast<AnimationClip*>(ResolvePPtrInstanceID(instanceID, false));
}
