#include "managed/game/uitoolkit/tweens/KiteTweenWidth.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tweens/KiteTweenTableStep.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(KiteTweenWidth, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Width");
    using Game::KiteTweenWidth;
    Game::KiteTweenWidth::DescribeEditorActions(c);
}

namespace Game
{
KiteTweenWidth* KiteTweenWidth::StartOn(KiteWidget* widget, float duration, int32_t width)
{
    KiteTweenWidth* tween = KiteTweenBase::StartOn<KiteTweenWidth>(widget->GetGameObject(), duration);
    if (tween != nullptr)
        tween->Aim(widget->GetWidth(), width, duration);
    return tween;
}

KiteWidget* KiteTweenWidth::FindWidget()
{
    if (m_Widget == nullptr)
        m_Widget = GetComponent<KiteWidget>();
    return m_Widget.Get();
}

int32_t KiteTweenWidth::GetValue()
{
    return FindWidget()->GetWidth();
}

void KiteTweenWidth::SetValue(int32_t value)
{
    FindWidget()->SetWidth(value);
}

void KiteTweenWidth::Apply(float factor, bool)
{
    SetValue(TessalyEngine::Mathf::RoundToInteger(static_cast<float>(from) * (1.0f - factor) +
                                                  static_cast<float>(to) * factor));
    if (updateTable && !RequestTableLayout(GetGameObject(), m_Table))
        updateTable = false;
}
} // namespace Game
