#include "managed/game/uitoolkit/tweens/KiteTweenHeight.h"

#include "managed/engine/Attributes.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tweens/KiteTweenTableStep.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(KiteTweenHeight, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Height");
    using Game::KiteTweenHeight;
    c.Method("SetFromToCurrent", &Game::KiteTweenHeight::SetFromToCurrent);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'From' to current value");
    c.Method("SetToToCurrent", &Game::KiteTweenHeight::SetToToCurrent);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'To' to current value");
    c.Method("AssumeFrom", &Game::KiteTweenHeight::AssumeFrom);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'From'");
    c.Method("AssumeTo", &Game::KiteTweenHeight::AssumeTo);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'To'");
}

namespace Game
{
KiteTweenHeight* KiteTweenHeight::StartOn(KiteWidget* widget, float duration, int32_t height)
{
    KiteTweenHeight* tween = KiteTweenBase::StartOn<KiteTweenHeight>(widget->GetGameObject(), duration);
    if (tween == nullptr)
        return nullptr;
    tween->from = widget->GetHeight();
    tween->to = height;
    tween->EndAtOnceWhenInstant(duration);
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
