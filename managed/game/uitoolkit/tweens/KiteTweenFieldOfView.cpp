#include "managed/game/uitoolkit/tweens/KiteTweenFieldOfView.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteTweenFieldOfView, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Field of View");
    using Game::KiteTweenFieldOfView;
    Game::KiteTweenFieldOfView::DescribeEditorActions(c);
}

namespace Game
{
TessalyEngine::Camera* KiteTweenFieldOfView::FindCamera()
{
    if (m_Camera == nullptr)
        m_Camera = GetComponent<TessalyEngine::Camera>();
    return m_Camera.Get();
}

float KiteTweenFieldOfView::GetValue()
{
    return FindCamera()->GetFieldOfView();
}

void KiteTweenFieldOfView::SetValue(float value)
{
    FindCamera()->SetFieldOfView(value);
}

void KiteTweenFieldOfView::Apply(float factor, bool)
{
    SetValue(from * (1.0f - factor) + to * factor);
}
} // namespace Game
