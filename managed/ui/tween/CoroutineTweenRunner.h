#pragma once
#include <concepts>

#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Time.h"
#include "managed/ui/UiImage.h"

namespace TessalyEngine::UI
{
// What a tween record offers the runner.
template <class T>
concept ITweenInfo = requires(T tween, float progress)
{
    tween.TweenValue(progress);
    {
        tween.HasTarget()
        } -> std::convertible_to<bool>;
    {
        tween.GetIgnoreTimeScale()
        } -> std::convertible_to<bool>;
    {
        tween.GetDuration()
        } -> std::convertible_to<float>;
};

// Plays one tween at a time as a coroutine of its host, a step a frame; a new tween replaces the running
// one. Main thread.
template <ITweenInfo T> class CoroutineTweenRunner : public pravix::Object
{
public:
    CoroutineTweenRunner() = default;
    explicit CoroutineTweenRunner(pravix::NoInitTag tag) : pravix::Object(tag) {}

    static pravix::Class* StaticClass()
    {
        return pravix::EnsureClass<CoroutineTweenRunner, pravix::Object>(TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE,
                                                                         "CoroutineTweenRunner`1");
    }
    static void Describe(pravix::ClassBuilder<CoroutineTweenRunner>& c) { c.template GenericInstanceOf<T>(); }

    void Init(PravixBehaviour* host) { m_Host = host; }

    void StartTween(T tween)
    {
        if (TessalyEngine::Object::AreSame(m_Host, nullptr))
        {
            Debug::WriteWarning(pravix::Str("A tween cannot start without a host behaviour to run it"));
            return;
        }
        StopTween();
        if (!m_Host->GetGameObject()->GetActiveInHierarchy())
        {
            tween.TweenValue(1.0f);
            return;
        }
        m_Routine = Start(tween);
        m_Host->StartCoroutine(m_Routine.Get());
    }

    void StopTween()
    {
        if (!m_Routine)
            return;
        m_Host->StopCoroutine(m_Routine.Get());
        m_Routine = nullptr;
    }

    // The end value is applied once, in the step after the elapsed time reaches the duration.
    static pravix::Routine Start(T tween)
    {
        if (!tween.HasTarget())
            co_return;
        float elapsed = 0.0f;
        while (elapsed < tween.GetDuration())
        {
            elapsed += tween.GetIgnoreTimeScale() ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime();
            tween.TweenValue(Mathf::ClampUnit(elapsed / tween.GetDuration()));
            co_yield nullptr;
        }
        tween.TweenValue(1.0f);
    }

private:
    pravix::Ref<PravixBehaviour> m_Host;
    pravix::Ref<pravix::Enumerator> m_Routine;
};
} // namespace TessalyEngine::UI
