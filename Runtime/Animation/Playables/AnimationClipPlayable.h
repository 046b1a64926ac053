#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/ClipSampling.h"
#include "Runtime/Animation/Playables/AnimationPlayable.h"

// Samples one clip at the node's own local time, which the frame advances by the node's speed.
class AnimationClipPlayable : public AnimationPlayable
{
public:
    // Bits of the evaluation flags.
    enum EvaluationFlags : uint32_t
    {
        kFirstUpdate = 1,
        kClampEventsToExit = 2,
        kSteady = 128,
    };
    enum StartState : uint32_t
    {
        kNotStarted = 0,
        kStartedThisUpdate = 1,
        kRunning = 2,
    };

    explicit AnimationClipPlayable(PlayablePools& pools);
    ~AnimationClipPlayable() override;

    void PrepareFrame(const FrameData& frame, Playable* parent) override;
    // A frame's start bookkeeping: the first one that moves the clip starts it, the next runs it.
    void AdvanceStart(bool moved);
    void SetTime(double time) override;
    double GetTime() const override { return m_LocalTime; }
    // The clip decides the duration.
    void SetDuration(double duration) override;
    ManagedClassHandle GetManagedClass() const override;
    void ReleaseResources() override;

    void SetEvaluationConstant(const EvaluationConstant& constant) override;
    void ProcessAnimation(const EvaluationConstant& constant, const EvaluationInput& input,
                          EvaluationOutput& output) override;
    void GetAnimationClips(std::vector<AnimationClip*>& clips) override;
    // The clip-time range played since the last frame, when the clip has events and plays.
    void CollectAnimationEvents(std::vector<AnimationEventRecord>& events, float weight) override;
    void ClearBindings() override { ReleaseResources(); }
    void AddObjectUsers(UserList& users) override;
    Object* GetSourceAsset() const override;
    void SetEvaluationFlags(uint32_t flags) override { m_EvaluationFlags = flags; }

    // Null clears it; the duration becomes the clip's length.
    void SetClip(AnimationClip* clip);
    AnimationClip* GetClip() const { return m_Clip; }
    float GetPreviousTime() const { return m_PreviousLocalTime; }
    void SetSpeed(float speed) { m_Speed = speed; }
    float GetSpeed() const { return m_Speed; }
    void SetCycleSpeed(float speed) { m_CycleSpeed = speed; }
    void SetCycleOffset(float offset) { m_CycleOffset = offset; }
    void SetMirror(bool mirror) { m_Mirror = mirror; }
    void SetLeaveUnanimatedValues(bool leave) { m_LeaveUnanimatedValues = leave; }
    uint32_t GetStartState() const { return m_StartState; }
    uint32_t GetEvaluationFlags() const { return m_EvaluationFlags; }
    const kinetra::ClipMuscleConstant* GetBoundConstant() const { return m_ClipConstant; }
    // The behaviour messages the state machine still owes the state that plays this clip.
    uint32_t GetMessageMask() const { return m_MessageMask; }
    void SetMessageMask(uint32_t mask) { m_MessageMask = mask; }
    // Copied into every event record; set by the state machine.
    void SetEventContext(const AnimationEventRecord& context) { m_EventContext = context; }

private:
    const kinetra::ClipMuscleConstant* m_ClipConstant = nullptr;
    const ClipBindingEntry* m_Binding = nullptr;
    kinetra::ClipMemory* m_ClipMemory = nullptr;
    uint32_t m_CurveCount = 0;
    float m_LocalTime = 0;
    float m_PreviousLocalTime = 0;
    float m_CycleSpeed = 1;
    float m_CycleOffset = 0;
    bool m_Mirror = false;
    bool m_LeaveUnanimatedValues = true;
    uint32_t m_StartState = kNotStarted;
    uint32_t m_EvaluationFlags = kSteady;
    AnimationClip* m_Clip = nullptr;
    float m_Speed = 1;
    bool m_WritesValues = true;
    uint64_t m_LastUpdateId = ~uint64_t{0};
    uint32_t m_MessageMask = 128;
    AnimationEventRecord m_EventContext;
};
