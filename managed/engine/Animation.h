#pragma once
#include <cstdint>

#include "Platform/Pravix/IEnumerator.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Behaviour.h"

namespace TessalyEngine
{
class AnimationState;

// TessalyEngine.PlayMode, passed through to the component unchanged.
enum PlayMode : int32_t
{
    kPlayModeStopSameLayer = 0,
    kPlayModeStopAll = 4,
};

// TessalyEngine.Animation: the legacy component that plays its clips through one state per clip.
class Animation : public Behaviour
{
    PRAVIX_OBJECT(Animation, Behaviour)
public:
    class AnimationStateEnumerator;

    Animation() = default;

    // Writes the enabled states' values at their current times, at once.
    void Sample();
    bool GetIsPlaying();
    // The named state plays, or a queued copy of its clip does.
    bool IsPlaying(pravix::String* name);
    // The default clip; false, with a logged error, when it has no state.
    bool Play();
    bool Play(PlayMode mode);
    // Always true; a missing name is reported.
    bool Play(pravix::String* name);
    bool Play(pravix::String* name, PlayMode mode);
    // The indexer by name: null when there is no such state.
    AnimationState* StateByName(pravix::String* name);
    AnimationState* GetState(pravix::String* name);
    // Raises TessalyException outside 0..count−1.
    AnimationState* GetStateAtIndex(int32_t index);
    int32_t GetStateCount();
    AnimationStateEnumerator* GetEnumerator();
};

// The states by index. The count is read at every step, so states added meanwhile are seen.
class Animation::AnimationStateEnumerator : public pravix::Object, public pravix::IEnumerator
{
    PRAVIX_OBJECT(AnimationStateEnumerator, pravix::Object)
public:
    AnimationStateEnumerator() = default;
    explicit AnimationStateEnumerator(Animation* outer) : m_Outer(outer) {}

    bool MoveNext() override;
    pravix::Object* GetCurrent() override;
    void Reset() override { m_CurrentIndex = -1; }

    pravix::Ref<Animation> m_Outer;
    int32_t m_CurrentIndex = -1;
};
} // namespace TessalyEngine
