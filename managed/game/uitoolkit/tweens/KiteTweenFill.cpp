#include "managed/game/uitoolkit/tweens/KiteTweenFill.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteTweenFill, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Fill");
    using Game::KiteTweenFill;
}

namespace Game
{
KiteSpriteBase* KiteTweenFill::FindTarget()
{
    if (!m_Found)
    {
        m_Found = true;
        m_Sprite = GetComponent<KiteSpriteBase>();
    }
    return m_Sprite.Get();
}

float KiteTweenFill::GetValue()
{
    KiteSpriteBase* sprite = FindTarget();
    return sprite != nullptr ? sprite->GetFillAmount() : 0.0f;
}

void KiteTweenFill::SetValue(float value)
{
    if (KiteSpriteBase* sprite = FindTarget())
        sprite->SetFillAmount(value);
}

void KiteTweenFill::Apply(float factor, bool)
{
    SetValue(TessalyEngine::Mathf::Interpolate(from, to, factor));
}
} // namespace Game
