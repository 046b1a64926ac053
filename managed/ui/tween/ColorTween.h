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

    pravix::Ref<ColorTweenEvent> m_Target;
    Color m_FromColor;
    Color m_ToColor;
    ColorTweenMode m_Mode = ColorTweenMode::AllChannels;
    float m_Duration = 0.0f;
    bool m_IgnoreTimeScale = false;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::ColorTweenMode)
