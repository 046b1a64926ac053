#pragma once
#include "managed/engine/Events/ScriptEvent.h"

namespace TessalyEngine::UI
{
// Receives each new value of a tween.
class FloatTweenEvent : public ScriptEvent<float>
{
    PRAVIX_OBJECT(FloatTweenEvent, ScriptEvent<float>)
public:
    FloatTweenEvent() = default;
};

// One float tween, a value record played by a coroutine tween runner.
struct FloatTween
{
    PRAVIX_VALUE_TYPE(FloatTween)

    float GetStartValue() const { return m_FromValue; }
    void SetStartValue(float value) { m_FromValue = value; }
    float GetTargetValue() const { return m_ToValue; }
    void SetTargetValue(float value) { m_ToValue = value; }
    float GetDuration() const { return m_Duration; }
    void SetDuration(float duration) { m_Duration = duration; }
    bool GetIgnoreTimeScale() const { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }

    bool HasTarget() const { return m_Target.Get() != nullptr; }
    void AddChangeListener(EventAction<float>* action);
    // Progress is clamped to [0, 1]; nothing without a listener.
    void TweenValue(float progress);

    PRAVIX_FIELD(m_Target, pravix::kFieldPrivate, pravix::Ref<FloatTweenEvent>);
    PRAVIX_FIELD(m_FromValue, pravix::kFieldPrivate, float) = 0.0f;
    PRAVIX_FIELD(m_ToValue, pravix::kFieldPrivate, float) = 0.0f;
    PRAVIX_FIELD(m_Duration, pravix::kFieldPrivate, float) = 0.0f;
    PRAVIX_FIELD(m_IgnoreTimeScale, pravix::kFieldPrivate, bool) = false;
};
} // namespace TessalyEngine::UI
