#include "managed/game/uitoolkit/tweens/KiteTweenHeight.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tweens/KiteTweenTableStep.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(KiteTweenHeight, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Height");
    using Game::KiteTweenHeight;
    Game::KiteTweenHeight::DescribeEditorActions(c);
}

namespace Game
{
KiteTweenHeight* KiteTweenHeight::StartOn(KiteWidget* widget, float duration, int32_t height)
{
    KiteTweenHeight* tween = KiteTweenBase::StartOn<KiteTweenHeight>(widget->GetGameObject(), duration);
    if (tween != nullptr)
        tween->Aim(widget->GetHeight(), height, duration);
    return tween;
}

KiteWidget* KiteTweenHeight::FindWidget()
{
    if (m_Widget == nullptr)
        m_Widget = GetComponent<KiteWidget>();
    return m_Widget.Get();
}

int32_t KiteTweenHeight::GetValue()
{
    return FindWidget()->GetHeight();
}

void KiteTweenHeight::SetValue(int32_t value)
{
    FindWidget()->SetHeight(value);
}

void KiteTweenHeight::Apply(float factor, bool)
{
    SetValue(TessalyEngine::Mathf::RoundToInteger(static_cast<float>(from) * (1.0f - factor) +
                                                  static_cast<float>(to) * factor));
    if (updateTable && !RequestTableLayout(GetGameObject(), m_Table))
        updateTable = false;
}
} // namespace Game
