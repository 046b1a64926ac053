#pragma once
#include <cstdint>

class AnimationClip;

namespace kinetra
{
struct StateMachineMemory;
// A playable of the animator's graph, as the state machine evaluation sees it.
struct StateMachineNode;

// Set on a clip playable by the state's motion, once per frame.
struct ClipMotionProperties
{
    float m_TimeScale = 1;
    bool m_Mirror = false;
    float m_CycleOffset = 0;
    uint32_t m_StateIds[4] = {0, 0, 0, 0};
    bool m_ClipFlag = false;
};

// Set on a clip playable by the state's time, once per frame.
struct ClipTimeProperties
{
    bool m_IKOnFeet = false;
    double m_Time = 0;         // seconds
    double m_PreviousTime = 0; // seconds
    const StateMachineMemory* m_StateMemory = nullptr;
    int32_t m_FirstEval = 0;
    bool m_NoFallback = false;
    float m_NormalizedTime = 0;
    float m_StateDuration = 0;
    float m_StateSpeed = 1;
    float m_SpeedModifier = 1;
};

// The playable operations the evaluation drives: the animator's mixers, clip and pose playables
// implement them. A state machine mixer has three inputs (current state node, next state node, pose
// snapshot); a state node's inputs are its clip playables, then its fallback pose.
class StateMachineGraph
{
public:
    virtual ~StateMachineGraph() = default;

    virtual int32_t GetInputCount(StateMachineNode* playable) const = 0;
    // Null for an index without a connection.
    virtual StateMachineNode* GetInput(StateMachineNode* playable, int32_t index) const = 0;
    // -1 for an index not below the input count.
    virtual float GetInputWeight(StateMachineNode* playable, int32_t index) const = 0;
    // Ignored for a negative weight or an index not below the input count.
    virtual void SetInputWeight(StateMachineNode* playable, int32_t index, float weight) = 0;
    virtual void ConnectPlayable(StateMachineNode* source, StateMachineNode* target, int32_t sourceOutputPort,
                                 int32_t targetInputPort) = 0;
    virtual void DisconnectPlayableInput(StateMachineNode* target, int32_t index) = 0;

    // Clip playables; other playables ignore these and have no clip.
    virtual void SetClip(StateMachineNode* clipPlayable, AnimationClip* clip) = 0;
    virtual AnimationClip* GetClip(StateMachineNode* clipPlayable) const = 0;
    virtual uint32_t GetMessageMask(StateMachineNode* clipPlayable) const = 0;
    virtual void SetMessageMask(StateMachineNode* clipPlayable, uint32_t mask) = 0;
    virtual void SetClipMotion(StateMachineNode* clipPlayable, const ClipMotionProperties& motion) = 0;
    virtual void SetClipTime(StateMachineNode* clipPlayable, const ClipTimeProperties& time) = 0;
    // Pose playables: refresh the held pose at the next evaluation.
    virtual void SetCapture(StateMachineNode* posePlayable) = 0;

    // Clips: stop minus start time; the instance id; the live clip an override reference names, or null.
    virtual float GetClipLength(AnimationClip* clip) const = 0;
    virtual int32_t GetClipInstanceID(AnimationClip* clip) const = 0;
    virtual AnimationClip* ResolveClipReference(int32_t instanceID) const = 0;
};
} // namespace kinetra
