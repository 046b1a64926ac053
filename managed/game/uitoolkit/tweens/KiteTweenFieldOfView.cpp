#include "managed/game/uitoolkit/tweens/KiteTweenFieldOfView.h"

#include "managed/engine/Attributes.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteTweenFieldOfView, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Field of View");
    using Game::KiteTweenFieldOfView;
    c.Method("SetFromToCurrent", &Game::KiteTweenFieldOfView::SetFromToCurrent);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'From' to current value");
    c.Method("SetToToCurrent", &Game::KiteTweenFieldOfView::SetToToCurrent);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Set 'To' to current value");
    c.Method("AssumeFrom", &Game::KiteTweenFieldOfView::AssumeFrom);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'From'");
    c.Method("AssumeTo", &Game::KiteTweenFieldOfView::AssumeTo);
    c.Attribute<TessalyEngine::ContextMenuEntryAttribute>("Assume value of 'To'");
}

namespace Game
{
KiteTweenFieldOfView* KiteTweenFieldOfView::StartOn(TessalyEngine::GameObject* gameObject, float duration,
                                                    float fieldOfView)
{
    KiteTweenFieldOfView* tween = KiteTweenBase::StartOn<KiteTweenFieldOfView>(gameObject, duration);
    if (tween == nullptr)
        return nullptr;
    tween->from = tween->GetValue();
    tween->to = fieldOfView;
    tween->EndAtOnceWhenInstant(duration);
    return tween;
}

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
