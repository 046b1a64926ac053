#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Pravix/ScriptingTypes.h"

class AnimationBindingKeyTable;
class AnimationClip;
namespace Tessaly
{
class Component;
}

// The state's curve for one bound slot: the one that matches the slot's kind, or none.
struct AnimationStateCurve
{
    AnimationCurveQuat* rotation = nullptr;
    AnimationCurveVec3* vector = nullptr;
    AnimationCurve* scalar = nullptr;
};

// A legacy Animation component's playback of one clip: its time, speed, wrap mode, weight, fade and
// the position of its walk through the clip's events, which it delivers to its component's scripts as
// its time passes them. The state is linked into its clip's list of states, which tells it when the
// clip changes or goes. Main thread.
class AnimationState
{
public:
    enum WrapMode : int32_t
    {
        // The clip's own mode decides; the time runs on unwrapped.
        kWrapDefault = 0,
        kWrapOnce = 1,
        kWrapLoop = 2,
        kWrapPingPong = 4,
        kWrapClampForever = 8,
    };

    enum Flags : uint16_t
    {
        kFading = 0x0001,
        kEnabled = 0x0002,
        kStopWhenFaded = 0x0004,
        // Delete the state when it is stopped while it plays.
        kCleanupClone = 0x0008,
        kOwnsCurves = 0x0010,
        // The end-of-clip fade-out has begun.
        kAutoFadeStarted = 0x0020,
        // The component deletes the state in its next update.
        kDestroyPending = 0x0040,
        kFireEvents = 0x0080,
        kIsClone = 0x0100,
        // The time was set from outside: the next event walk finds its position again.
        kTimeSet = 0x0200,
        // The last search found no event in the direction of travel. With kTimeSet: paused at an event.
        kNoEventAhead = 0x0400,
    };

    // Bits of the dirty word.
    enum Dirty : int32_t
    {
        kDirtyRebind = 1,
        kDirtyResort = 2,
    };

    AnimationState() = default;
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const std::string& name, AnimationClip* clip, int32_t wrapMode, bool isClone, double globalTime);
    // Makes this state the queued copy of source: its clip, wrap mode and layer under a name of its
    // own. It shares nothing with source: the next rebind gives it its curves.
    void InitQueuedClone(const AnimationState& source, double globalTime);

    void SetTime(double time);
    double GetTime() const { return m_Time; }
    float GetWrappedTime() const { return m_WrappedTime; }
    void SetSpeed(float speed);
    float GetSpeed() const { return m_Speed; }
    void SetWrapMode(int32_t wrapMode);
    int32_t GetWrapMode() const { return m_WrapMode; }
    float GetLength() const { return m_ClipStop; }
    const std::string& GetName() const { return m_Name; }
    AnimationClip* GetClip() const { return m_Clip; }
    float GetWeight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }
    float GetFadeLength() const { return m_FadeLength; }
    void SetFadeLength(float length) { m_FadeLength = length; }
    float GetSavedWrappedTime() const { return m_SavedWrappedTime; }
    int32_t GetLayer() const { return m_Layer; }
    // The state a queued clone was made from; empty for the others.
    const std::string& GetParentName() const { return m_ParentName; }
    uint16_t GetFlags() const { return m_Flags; }
    bool HasFlag(Flags flag) const { return (m_Flags & flag) != 0; }
    int32_t GetDirty() const { return m_Dirty; }
    void ClearDirty(int32_t bits) { m_Dirty &= ~bits; }
    // A clone that is deleted once it stops after playing.
    void MarkCleanupClone() { m_Flags |= kCleanupClone; }
    void MarkDestroyPending() { m_Flags |= kDestroyPending; }
    // Ends any fade where the weight is now.
    void CancelFade() { m_Flags &= uint16_t(~(kFading | kStopWhenFaded | kAutoFadeStarted)); }

    // Enabling a stopped state starts its clock at globalTime, the time manager's current time.
    void SetEnabled(bool enabled, double globalTime);
    // Stops playing and rewinds; the weight stays for the final sample.
    void Stop();

    // Starts the weight moving to target over length seconds; a faster fade to the same target keeps going.
    void StartFade(bool stopWhenFaded, float target, float length);
    // Moves the weight by one fade step; true when it stopped the state.
    bool FadeStep(bool immediate, float deltaTime);
    // The end-of-clip fade-out of once-states, then the running fade; true when the state stopped.
    bool UpdateFading(float deltaTime);
    // Advances an enabled state to globalTime, firing the clip events it passes at the owner's game
    // object (none without an owner); true when the step stopped it. One step handles at most one
    // wrap or turn.
    bool UpdateTime(double globalTime, Tessaly::Component* owner = nullptr);

    // Points each bound slot of the table at the clip's curve for it; curves without keys or with
    // keys at infinite times are left out.
    void AssignCurves(const AnimationBindingKeyTable& table);
    // Null curves where the clip drives nothing at the slot.
    const AnimationStateCurve* GetCurve(size_t slot) const
    {
        return slot < m_Curves.size() ? &m_Curves[slot] : nullptr;
    }
    // The slots the state has a curve for, ascending.
    const std::vector<uint32_t>& GetDrivenSlots() const { return m_DrivenSlots; }
    // A state takes part in a blend when it plays a clip with a weight that counts.
    bool TakesPart() const;

    // A state that stopped in this update is sampled once more where it stopped, at a weight that
    // counts only when nothing else plays; End puts back what Begin changed.
    struct FinalPose
    {
        float weight;
        float wrappedTime;
    };
    FinalPose BeginFinalPoseSample();
    void EndFinalPoseSample(const FinalPose& saved);

    // time inside [clipStart, clipStop] by the state's wrap mode.
    float WrapTime(double time) const;

    // The clip was loaded again or is being destroyed: each of its states takes the new range, or
    // drops it, and asks its component to rebind.
    static void OnClipChanged(AnimationClip& clip, bool clipDestroyed);

    // The one managed object scripts hold for this state, made on the first request and kept by a pinned
    // handle; when the state dies the object lets go of its address, so later calls on it raise instead of
    // reaching freed memory. Null without the managed class.
    ManagedObjectPtr GetOrCreateManagedObject();

private:
    void SetClip(AnimationClip* clip);
    void SetStopTime();
    void MarkTimeSet();
    // Which way the wrapped time runs now: with the speed, against it on the way back of a ping-pong.
    bool TravelsForward() const;
    // Fires the events from the walk's position up to end in the direction; true when a handler moved
    // the state, which ends this step's walk. timeAtEnd is the unwrapped time at end.
    bool FireEvents(Tessaly::Component* owner, bool forward, float end, double timeAtEnd);
    // Puts the walk at the first event for travel in the direction, or past an event lying exactly on
    // the edge it starts from.
    void StartWalkAt(bool forward, bool pastEdge);

    AnimationClip* m_Clip = nullptr;
    float m_Weight = 0;
    float m_WrappedTime = 0;
    double m_Time = 0;
    double m_LastGlobalTime = 0;
    int32_t m_Layer = 0;
    float m_Speed = 1;
    float m_StopTime = 0;
    float m_FadeLength = 0;
    float m_FadeTarget = 0;
    float m_FadeSpeed = 0;
    uint16_t m_Flags = 0;
    int32_t m_EventIndex = -1;
    int32_t m_Dirty = kDirtyRebind | kDirtyResort;
    int32_t m_WrapMode = kWrapDefault;
    float m_SavedWrappedTime = 0;
    float m_ClipStart = 0;
    float m_ClipStop = 1;
    std::string m_Name;
    std::string m_ParentName;
    std::vector<AnimationStateCurve> m_Curves;
    std::vector<uint32_t> m_DrivenSlots;
    ManagedGCHandle m_ManagedHandle = kInvalidManagedGCHandle;
};
