#pragma once
#include <cstdint>

#include "managed/engine/Playable.h"

namespace TessalyEngine::Experimental::Director
{
// TessalyEngine.Experimental.Director.FrameData: the frame a script playable's PrepareFrame receives.
struct FrameData
{
    PRAVIX_VALUE_TYPE(FrameData)

    PRAVIX_FIELD_AS(updateId, "m_UpdateId", pravix::kFieldPrivate, uint64_t) = 0;
    PRAVIX_FIELD_AS(time, "m_Time", pravix::kFieldPrivate, double) = 0;
    PRAVIX_FIELD_AS(previousTime, "m_LastTime", pravix::kFieldPrivate, double) = 0;
    PRAVIX_FIELD_AS(timeScale, "m_TimeScale", pravix::kFieldPrivate, float) = 0;
    uint32_t reserved = 0;
};

// TessalyEngine.Experimental.Director.AnimationPlayable: a node of an animation graph.
struct AnimationPlayable
{
    PRAVIX_VALUE_TYPE(AnimationPlayable)

    PRAVIX_FIELD(handle, pravix::kFieldPrivate, Playable);

    Playable GetHandle() const { return handle; }
    // Appends a port fed by input; its index.
    int32_t AddInput(Playable input) const;
    bool SetInput(Playable source, int32_t index) const;
    // Every port's source is cleared, the sources take ports 0, 1, … (new ones appended) at weight 1 and the
    // ports left over weight 0; true when any connection was made.
    bool SetInputs(pravix::Array<Playable>* sources) const;
    bool RemoveInput(int32_t index) const;
    bool RemoveAllInputs() const;
    int32_t GetInputCount() const { return handle.GetInputCount(); }
    Playable GetInput(int32_t index) const { return handle.GetInput(index); }
    bool IsValid() const { return handle.IsValid(); }
    bool EqualsObject(pravix::Object* other) const;
    int32_t GetHashCode() const { return handle.GetHashCode(); }
    operator Playable() const { return handle; }
};

// TessalyEngine.Experimental.Director.AnimationPlayableOps: the input operations on a value.
class AnimationPlayableOps : public pravix::Object
{
    PRAVIX_OBJECT(AnimationPlayableOps, pravix::Object)
public:
    static int32_t AddInput(AnimationPlayable target, Playable input);
    static bool SetInput(AnimationPlayable target, Playable source, int32_t index);
    static bool SetInputs(AnimationPlayable target, pravix::Array<Playable>* sources);
    static bool RemoveInput(AnimationPlayable target, int32_t index);
    static bool RemoveAllInputs(AnimationPlayable target);
};

// TessalyEngine.Experimental.Director.AnimatorControllerPlayable: the node an animator's controller runs.
struct AnimatorControllerPlayable
{
    PRAVIX_VALUE_TYPE(AnimatorControllerPlayable)

    PRAVIX_FIELD(handle, pravix::kFieldPrivate, Playable);

    Playable GetHandle() const { return handle; }
    bool EqualsObject(pravix::Object* other) const;
    int32_t GetHashCode() const { return handle.GetHashCode(); }
    operator Playable() const { return handle; }
};

// TessalyEngine.Experimental.Director.CustomAnimationPlayable: the base of animation nodes written as
// scripts. Only native code makes them, handing over the node's handle; a script's own constructor raises.
class CustomAnimationPlayable : public pravix::Object
{
    PRAVIX_OBJECT(CustomAnimationPlayable, pravix::Object)
public:
    CustomAnimationPlayable();

    Playable GetHandle() const { return handle; }
    PRAVIX_MESSAGE(void, SetHandle, int32_t version, intptr_t node);
    void Destroy() { handle.Destroy(); }
    // Raise on a null object.
    static Playable ToPlayable(CustomAnimationPlayable* playable);
    static AnimationPlayable ToAnimationPlayable(CustomAnimationPlayable* playable);

    int32_t GetInputCount() { return handle.GetInputCount(); }
    Playable GetInput(int32_t index) { return handle.GetInput(index); }
    int32_t GetOutputCount() { return handle.GetOutputCount(); }
    Playable GetOutput(int32_t index) { return handle.GetOutput(index); }
    float GetInputWeight(int32_t index) { return handle.GetInputWeight(index); }
    void SetInputWeight(int32_t index, float weight) { handle.SetInputWeight(index, weight); }
    PlayState GetPlayState() { return handle.GetPlayState(); }
    void SetPlayState(PlayState state) { handle.SetPlayState(state); }
    double GetTime() { return handle.GetTime(); }
    void SetTime(double time) { handle.SetTime(time); }
    double GetDuration() { return handle.GetDuration(); }
    void SetDuration(double duration) { handle.SetDuration(duration); }
    int32_t AddInput(Playable input) { return AnimationPlayableOps::AddInput(AsAnimationPlayable(), input); }
    bool SetInput(Playable source, int32_t index)
    {
        return AnimationPlayableOps::SetInput(AsAnimationPlayable(), source, index);
    }
    bool SetInputs(pravix::Array<Playable>* sources)
    {
        return AnimationPlayableOps::SetInputs(AsAnimationPlayable(), sources);
    }
    bool RemoveInput(int32_t index) { return AnimationPlayableOps::RemoveInput(AsAnimationPlayable(), index); }
    bool RemoveAllInputs() { return AnimationPlayableOps::RemoveAllInputs(AsAnimationPlayable()); }

    // Called by the director by name; derived scripts override them.
    PRAVIX_MESSAGE(virtual void, PrepareFrame, FrameData info) { (void)info; }
    PRAVIX_MESSAGE(virtual void, OnSetTime, float localTime) { (void)localTime; }
    PRAVIX_MESSAGE(virtual void, OnSetPlayState, PlayState newState) { (void)newState; }

    PRAVIX_FIELD(handle, pravix::kFieldPrivate, Playable);

private:
    AnimationPlayable AsAnimationPlayable() const { return AnimationPlayable{handle}; }
};
} // namespace TessalyEngine::Experimental::Director
