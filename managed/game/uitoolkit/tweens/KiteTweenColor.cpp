#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"

#include "managed/engine/Attributes.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Renderer.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(KiteTweenColor, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Color");
    using Game::KiteTweenColor;
    c.Method("SetFromToCurrent", &Game::KiteTweenColor::SetFromToCurrent);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'From' to current value");
    c.Method("SetToToCurrent", &Game::KiteTweenColor::SetToToCurrent);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'To' to current value");
    c.Method("AssumeFrom", &Game::KiteTweenColor::AssumeFrom);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'From'");
    c.Method("AssumeTo", &Game::KiteTweenColor::AssumeTo);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'To'");
}

namespace Game
{
using TessalyEngine::Color;

KiteTweenColor* KiteTweenColor::StartOn(TessalyEngine::GameObject* gameObject, float duration, Color color)
{
    KiteTweenColor* tween = KiteTweenBase::StartOn<KiteTweenColor>(gameObject, duration);
    if (tween == nullptr)
        return nullptr;
    tween->from = tween->GetValue();
    tween->to = color;
    tween->EndAtOnceWhenInstant(duration);
    return tween;
}

void KiteTweenColor::FindTarget()
{
    m_Found = true;
    m_Widget = GetComponent<KiteWidget>();
    if (m_Widget != nullptr)
        return;
    m_SpriteRenderer = GetComponent<TessalyEngine::SpriteRenderer>();
    if (m_SpriteRenderer != nullptr)
        return;
    if (auto* renderer = GetComponent<TessalyEngine::Renderer>())
    {
        m_Material = renderer->GetMaterial();
        return;
    }
    m_Light = GetComponent<TessalyEngine::Light>();
    if (m_Light == nullptr)
        m_Widget = GetGameObject()->GetComponentInChildren<KiteWidget>();
}

Color KiteTweenColor::GetValue()
{
    if (!m_Found)
        FindTarget();
    if (m_Widget != nullptr)
        return m_Widget->GetColor();
    if (m_Material != nullptr)
        return m_Material->GetMainColor();
    if (m_SpriteRenderer != nullptr)
        return m_SpriteRenderer->GetColor();
    if (m_Light != nullptr)
        return m_Light->GetColor();
    return Color(0.0f, 0.0f, 0.0f, 1.0f);
}

void KiteTweenColor::SetValue(Color value)
{
    if (!m_Found)
        FindTarget();
    if (m_Widget != nullptr)
    {
        m_Widget->SetColor(value);
    }
    else if (m_Material != nullptr)
    {
        m_Material->SetMainColor(value);
    }
    else if (m_SpriteRenderer != nullptr)
    {
        m_SpriteRenderer->SetColor(value);
    }
    else if (m_Light != nullptr)
    {
        m_Light->SetColor(value);
        m_Light->SetEnabled(value.r + value.g + value.b > 0.01f);
    }
}

void KiteTweenColor::Apply(float factor, bool)
{
    SetValue(Color::Interpolate(from, to, factor));
}
} // namespace Game
