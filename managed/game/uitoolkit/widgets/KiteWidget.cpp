#include "managed/game/uitoolkit/widgets/KiteWidget.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

GAME_CLASS(KiteWidget, Game::KiteRect) {}

namespace Game
{
bool KiteWidget::IsVisible()
{
    return GetEnabled() && GetCachedGameObject()->GetActiveInHierarchy() && GetCumulativeAlpha() > 0.001f;
}

int32_t KiteWidget::GetRaycastDepth()
{
    KitePanel* panel = GetPanel();
    return panel == nullptr ? m_Depth : m_Depth + panel->GetDepth() * 1000;
}

KitePanel* KiteWidget::GetPanel()
{
    if (!TessalyEngine::Object::IsAlive(m_Panel.Get()))
        m_Panel = KitePanel::Find(GetCachedTransform());
    return m_Panel.Get();
}
} // namespace Game
