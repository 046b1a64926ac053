#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/Animation.h"
#include "managed/engine/Animator.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"

namespace Game
{
enum class KitePlayDirection : int32_t
{
    Reverse = -1,
    Toggle = 0,
    Forward = 1,
};

// What the static Play does with an animation whose object is not active in the hierarchy.
enum class KiteActivationRule : int32_t
{
    SkipIfInactive = 0,
    ActivateThenPlay = 1,
    IgnoreInactive = 2,
};

// The playback direction after whose end the animated object is deactivated.
enum class KiteDeactivationRule : int32_t
{
    AfterReverse = -1,
    Never = 0,
    AfterForward = 1,
};

// Drives a legacy animation, or an animator's state, forward or backward on the unscaled clock, so that
// interface animations run while the game's time scale is 0. At the end of its direction it disables itself, reports
// the end once (callbacks, then the optional message) and may deactivate the animated object.
class KiteActiveAnimation : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteActiveAnimation, TessalyEngine::PravixBehaviour)
public:
    KiteActiveAnimation();

    PRAVIX_MESSAGE(void, Start) { DropLegacyReceiver(); }
    PRAVIX_MESSAGE(void, Update) { Tick(); }

    // Null without an animation, or when the rule skips an inactive object.
    static KiteActiveAnimation* Play(TessalyEngine::Animation* animation, pravix::String* clipName,
                                     KitePlayDirection direction, KiteActivationRule activation,
                                     KiteDeactivationRule deactivation);
    static KiteActiveAnimation* Play(TessalyEngine::Animation* animation, pravix::String* clipName,
                                     KitePlayDirection direction);
    static KiteActiveAnimation* Play(TessalyEngine::Animation* animation, KitePlayDirection direction);
    // The state is played on the animator's first layer.
    static KiteActiveAnimation* Play(TessalyEngine::Animator* animator, pravix::String* stateName,
                                     KitePlayDirection direction, KiteActivationRule activation,
                                     KiteDeactivationRule deactivation);

    bool IsPlaying();
    // To the end of the last direction, or back to its start.
    void Finish();
    void Rewind();

    void DropLegacyReceiver();
    void Tick();

    // The component whose end report is running; callbacks may read it.
    static inline pravix::Ref<KiteActiveAnimation> current;

    PRAVIX_FIELD(finishedCallbacks, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    PRAVIX_FIELD(messageReceiver, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(finishedMessage, pravix::kFieldPublic, pravix::Ref<pravix::String>);

    KitePlayDirection GetLastDirection() const { return m_LastDirection; }

private:
    // The player on the target, added when there is none; null when the rule skips an inactive target.
    static KiteActiveAnimation* PlayerOn(TessalyEngine::GameObject* target, KiteActivationRule activation);
    void PlayClip(pravix::String* name, KitePlayDirection direction);
    void PlayAnimatorState(pravix::String* name, KitePlayDirection direction);
    void ReportEnd();
    // The animator's first layer's state, clamped to 0..1.
    float NormalizedTime();
    // Every state of the legacy animation at its length when the last direction is toLength, at 0 when it is
    // toStart; without that animation, the animator's state at 1 for toLength and 0 otherwise, and false.
    bool PlaceStates(KitePlayDirection toLength, KitePlayDirection toStart);

    pravix::Ref<TessalyEngine::Animation> m_Animation;
    KitePlayDirection m_LastDirection = KitePlayDirection::Toggle;
    KiteDeactivationRule m_DeactivationRule = KiteDeactivationRule::Never;
    bool m_EndNoticePending = false;
    pravix::Ref<TessalyEngine::Animator> m_Animator;
    pravix::Ref<pravix::String> m_StateName = pravix::String::Empty();
};
} // namespace Game
