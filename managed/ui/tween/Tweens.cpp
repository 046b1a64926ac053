#include "managed/engine/Mathf.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/tween/ColorTween.h"
#include "managed/ui/tween/FloatTween.h"

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::ColorTweenMode, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "ColorTweenMode")
{
    c.Literal("AllChannels", TessalyEngine::UI::ColorTweenMode::AllChannels);
    c.Literal("ColorOnly", TessalyEngine::UI::ColorTweenMode::ColorOnly);
    c.Literal("AlphaOnly", TessalyEngine::UI::ColorTweenMode::AlphaOnly);
}
UI_CLASS(ColorTweenEvent, TessalyEngine::ScriptEvent<TessalyEngine::Color>) {}
UI_CLASS(FloatTweenEvent, TessalyEngine::ScriptEvent<float>) {}
PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::UI::ColorTween, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "ColorTween") {}
PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::UI::FloatTween, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "FloatTween") {}

namespace TessalyEngine::UI
{
void ColorTween::AddChangeListener(EventAction<Color>* action)
{
    if (!m_Target)
        m_Target = pravix::NewObject<ColorTweenEvent>();
    m_Target->AddListener(action);
}

void ColorTween::TweenValue(float progress)
{
    if (!HasTarget())
        return;
    Color value = Color::Interpolate(m_FromColor, m_ToColor, progress);
    if (m_Mode == ColorTweenMode::ColorOnly)
        value.a = m_FromColor.a;
    else if (m_Mode == ColorTweenMode::AlphaOnly)
        value = Color(m_FromColor.r, m_FromColor.g, m_FromColor.b, value.a);
    m_Target->Invoke(value);
}

void FloatTween::AddChangeListener(EventAction<float>* action)
{
    if (!m_Target)
        m_Target = pravix::NewObject<FloatTweenEvent>();
    m_Target->AddListener(action);
}

void FloatTween::TweenValue(float progress)
{
    if (!HasTarget())
        return;
    m_Target->Invoke(m_FromValue + (m_ToValue - m_FromValue) * Mathf::ClampUnit(progress));
}
} // namespace TessalyEngine::UI
