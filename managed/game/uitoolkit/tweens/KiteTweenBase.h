#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/AnimationCurve.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"

namespace Game
{
// The base of the toolkit's tweens: it owns the timing (duration, delay, play style, direction, time
// scale), the easing and the curve, the finish callbacks and the per-frame update, and hands each frame's
// eased factor to the tween's own apply step. A finished tween disables itself and costs nothing more.
class KiteTweenBase : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteTweenBase, TessalyEngine::PravixBehaviour)
public:
    enum Method : int32_t
    {
        kLinear = 0,
        kEaseIn = 1,
        kEaseOut = 2,
        kEaseInOut = 3,
        kBounceIn = 4,
        kBounceOut = 5,
    };

    enum Style : int32_t
    {
        kOnce = 0,
        kLoop = 1,
        kPingPong = 2,
    };

    KiteTweenBase();

    PRAVIX_MESSAGE(void, Update);

    // Progress per second: 1000 for a zero duration, else 1 / |duration| in the current direction.
    float GetAmountPerDelta();
    float GetTweenFactor() const { return m_Factor; }
    bool IsPlayingForward() const { return m_AmountPerDelta >= 0.0f; }

    // Enables the tween and runs it in that direction from where it stands.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Not started, and showing the start of its current direction.
    void ResetToBeginning();
    // Clamps, eases and curves the factor and applies it.
    void Sample(float factor, bool finished);

    // Copy the driven value into from or to; tweens that have a value override them.
    virtual void SetFromToCurrent() {}
    virtual void SetToToCurrent() {}

    // The object's T tween outside any tween group (added when there is none), reset to play once,
    // forward and linearly over the duration, with no receiver, and enabled; null when it cannot be added.
    template <class T> static T* StartOn(TessalyEngine::GameObject* gameObject, float duration)
    {
        T* tween = gameObject->GetComponent<T>();
        if (tween != nullptr && tween->tweenGroup != 0)
        {
            tween = nullptr;
            for (const pravix::Ref<T>& candidate : *gameObject->CollectComponents<T>())
            {
                if (TessalyEngine::Object::IsAlive(candidate.Get()) && candidate->tweenGroup == 0)
                {
                    tween = candidate.Get();
                    break;
                }
            }
        }
        if (tween == nullptr)
            tween = gameObject->AddComponent<T>();
        if (tween == nullptr)
        {
            LogAddFailed(gameObject, pravix::ClassOf<T>());
            return nullptr;
        }
        tween->PrepareToStart(duration);
        return tween;
    }

    // The tween whose finish callbacks are running.
    static inline pravix::Ref<KiteTweenBase> current;

    PRAVIX_FIELD(method, pravix::kFieldPublic, Method) = kLinear;
    PRAVIX_FIELD(style, pravix::kFieldPublic, Style) = kOnce;
    PRAVIX_FIELD(animationCurve, pravix::kFieldPublic, pravix::Ref<TessalyEngine::AnimationCurve>);
    PRAVIX_FIELD(ignoreTimeScale, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(delay, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(duration, pravix::kFieldPublic, float) = 1.0f;
    // Tweens of one object that play together share a group; 0 is none.
    PRAVIX_FIELD(tweenGroup, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(onFinished, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    // Sent the finished-callback name with the tween as its argument; no receiver is required.
    PRAVIX_FIELD(eventReceiver, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(callWhenFinished, pravix::kFieldPublic, pravix::Ref<pravix::String>);

protected:
    virtual void Apply(float factor, bool finished) = 0;
    // A start helper's duration of 0 or less shows the end at once and stops.
    void EndAtOnceWhenInstant(float startDuration);

private:
    void PrepareToStart(float newDuration);
    void Finish();
    static void LogAddFailed(TessalyEngine::GameObject* gameObject, pravix::Class* type);

    bool m_Started = false;
    float m_StartTime = 0.0f;
    float m_Factor = 0.0f;
    float m_AmountPerDelta = 1000.0f;
    // The duration the amount per delta was computed for.
    float m_Duration = 0.0f;
};
} // namespace Game

PRAVIX_ENUM(Game::KiteTweenBase::Method)
PRAVIX_ENUM(Game::KiteTweenBase::Style)
