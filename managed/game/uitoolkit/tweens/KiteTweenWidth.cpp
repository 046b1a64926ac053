#include "managed/game/uitoolkit/tweens/KiteTweenWidth.h"

#include "managed/engine/Attributes.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tweens/KiteTweenTableStep.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(KiteTweenWidth, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Width");
    using Game::KiteTweenWidth;
    c.Method("SetFromToCurrent", &Game::KiteTweenWidth::SetFromToCurrent);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'From' to current value");
    c.Method("SetToToCurrent", &Game::KiteTweenWidth::SetToToCurrent);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'To' to current value");
    c.Method("AssumeFrom", &Game::KiteTweenWidth::AssumeFrom);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'From'");
    c.Method("AssumeTo", &Game::KiteTweenWidth::AssumeTo);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'To'");
}

namespace Game
{
KiteTweenWidth* KiteTweenWidth::StartOn(KiteWidget* widget, float duration, int32_t width)
{
    KiteTweenWidth* tween = KiteTweenBase::StartOn<KiteTweenWidth>(widget->GetGameObject(), duration);
    if (tween == nullptr)
        return nullptr;
    tween->from = widget->GetWidth();
    tween->to = width;
    tween->EndAtOnceWhenInstant(duration);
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
