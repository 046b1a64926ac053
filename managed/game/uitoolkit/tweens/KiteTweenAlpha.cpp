#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Renderer.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteTweenAlpha, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Alpha");
    using Game::KiteTweenAlpha;
}

namespace Game
{
using TessalyEngine::Color;

void KiteTweenAlpha::FindTarget()
{
    m_Found = true;
    m_Rect = GetComponent<KiteRect>();
    if (m_Rect != nullptr)
        return;
    m_SpriteRenderer = GetComponent<TessalyEngine::SpriteRenderer>();
    if (m_SpriteRenderer != nullptr)
        return;
    if (auto* renderer = GetComponent<TessalyEngine::Renderer>())
        m_Material = renderer->GetMaterial();
    else
        m_Rect = GetGameObject()->GetComponentInChildren<KiteRect>();
}

float KiteTweenAlpha::GetValue()
{
    if (!m_Found)
        FindTarget();
    if (m_Rect != nullptr)
        return m_Rect->GetAlpha();
    if (m_SpriteRenderer != nullptr)
        return m_SpriteRenderer->GetColor().a;
    if (m_Material != nullptr)
        return m_Material->GetMainColor().a;
    return 1.0f;
}

void KiteTweenAlpha::SetValue(float value)
{
    if (!m_Found)
        FindTarget();
    if (m_Rect != nullptr)
    {
        m_Rect->SetAlpha(value);
    }
    else if (m_SpriteRenderer != nullptr)
    {
        Color color = m_SpriteRenderer->GetColor();
        color.a = value;
        m_SpriteRenderer->SetColor(color);
    }
    else if (m_Material != nullptr)
    {
        Color color = m_Material->GetMainColor();
        color.a = value;
        m_Material->SetMainColor(color);
    }
}

void KiteTweenAlpha::Apply(float factor, bool)
{
    SetValue(TessalyEngine::Mathf::Interpolate(from, to, factor));
}
} // namespace Game
