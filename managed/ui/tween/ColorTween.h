#pragma once
#include <cstdint>

#include "managed/engine/Color.h"
#include "managed/engine/Events/ScriptEvent.h"

namespace TessalyEngine::UI
{
// Which channels a colour tween changes; the others keep their start values.
enum class ColorTweenMode : int32_t
{
    AllChannels = 0,
    ColorOnly = 1,
    AlphaOnly = 2,
};

// Receives each new colour of a tween.
class ColorTweenEvent : public ScriptEvent<Color>
{
    PRAVIX_OBJECT(ColorTweenEvent, ScriptEvent<Color>)
public:
    ColorTweenEvent() = default;
};

// One colour tween, a value record played by a coroutine tween runner.
struct ColorTween
{
    PRAVIX_VALUE_TYPE(ColorTween)

    Color GetStartColor() const { return m_FromColor; }
    void SetStartColor(Color color) { m_FromColor = color; }
    Color GetTargetColor() const { return m_ToColor; }
    void SetTargetColor(Color color) { m_ToColor = color; }
    ColorTweenMode GetTweenMode() const { return m_Mode; }
    void SetTweenMode(ColorTweenMode mode) { m_Mode = mode; }
    float GetDuration() const { return m_Duration; }
    void SetDuration(float duration) { m_Duration = duration; }
    bool GetIgnoreTimeScale() const { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }

    bool HasTarget() const { return m_Target.Get() != nullptr; }
    void AddChangeListener(EventAction<Color>* action);
    // Progress is clamped to [0, 1]; nothing without a listener.
    void TweenValue(float progress);

    PRAVIX_FIELD(m_Target, pravix::kFieldPrivate, pravix::Ref<ColorTweenEvent>);
    PRAVIX_FIELD(m_FromColor, pravix::kFieldPrivate, Color);
    PRAVIX_FIELD(m_ToColor, pravix::kFieldPrivate, Color);
    PRAVIX_FIELD(m_Mode, pravix::kFieldPrivate, ColorTweenMode) = ColorTweenMode::AllChannels;
    PRAVIX_FIELD(m_Duration, pravix::kFieldPrivate, float) = 0.0f;
    PRAVIX_FIELD(m_IgnoreTimeScale, pravix::kFieldPrivate, bool) = false;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::ColorTweenMode)
