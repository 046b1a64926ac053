#include "managed/game/uitoolkit/tweens/KiteTweenOrthographicSize.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteTweenOrthographicSize, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Orthographic Size");
    using Game::KiteTweenOrthographicSize;
}

namespace Game
{
TessalyEngine::Camera* KiteTweenOrthographicSize::FindCamera()
{
    if (m_Camera == nullptr)
        m_Camera = GetComponent<TessalyEngine::Camera>();
    return m_Camera.Get();
}

float KiteTweenOrthographicSize::GetValue()
{
    return FindCamera()->GetOrthographicSize();
}

void KiteTweenOrthographicSize::SetValue(float value)
{
    FindCamera()->SetOrthographicSize(value);
}

void KiteTweenOrthographicSize::Apply(float factor, bool)
{
    SetValue(from * (1.0f - factor) + to * factor);
}
} // namespace Game
