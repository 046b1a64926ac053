#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Renderer.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(KiteTweenColor, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Color");
    using Game::KiteTweenColor;
    Game::KiteTweenColor::DescribeEditorActions(c);
}

namespace Game
{
using TessalyEngine::Color;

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
