#include "managed/game/uitoolkit/interaction/KiteButton.h"

#include "managed/engine/Collider.h"
#include "managed/engine/Collider2D.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"

GAME_CLASS(KiteButton, Game::KiteButtonColor) {}

namespace Game
{
using TessalyEngine::Object;

namespace
{
constexpr int32_t kSecondMouseButton = -2;
constexpr int32_t kThirdMouseButton = -3;
} // namespace

KiteButton::KiteButton() : onClick(pravix::New<EventDelegate::EntryList>()) {}

bool KiteButton::IsEnabled()
{
    if (!GetEnabled())
        return false;
    auto* collider = GetComponent<TessalyEngine::Collider>();
    if (Object::IsAlive(collider) && collider->GetEnabled())
        return true;
    auto* collider2D = GetComponent<TessalyEngine::Collider2D>();
    return Object::IsAlive(collider2D) && collider2D->GetEnabled();
}

void KiteButton::SetIsEnabled(bool value)
{
    if (value == IsEnabled())
        return;
    if (auto* collider = GetComponent<TessalyEngine::Collider>())
        collider->SetEnabled(value);
    else if (auto* collider2D = GetComponent<TessalyEngine::Collider2D>())
        collider2D->SetEnabled(value);
    else
    {
        SetEnabled(value);
        return;
    }
    for (const pravix::Ref<KiteButton>& button : *GetGameObject()->CollectComponents<KiteButton>())
        button->SetState(value ? kNormal : kDisabled, false);
}

void KiteButton::EnableHandler()
{
    if (!IsEnabled())
        SetState(kDisabled, true);
    else if (initialised)
        HoverHandler(Object::AreSame(UICamera::GetHoveredObject(), GetGameObject()));
}

bool KiteButton::DragConcernsThis()
{
    UICameraTouch* touch = UICamera::currentTouch.Get();
    return IsEnabled() &&
           (dragHighlight || (touch != nullptr && Object::AreSame(touch->pressed.Get(), GetGameObject())));
}

void KiteButton::DragOverHandler()
{
    if (DragConcernsThis())
        KiteButtonColor::DragOverHandler();
}

void KiteButton::DragOutHandler()
{
    if (DragConcernsThis())
        KiteButtonColor::DragOutHandler();
}

void KiteButton::OnClick()
{
    if (current != nullptr || !IsEnabled() || UICamera::currentTouchId == kSecondMouseButton ||
        UICamera::currentTouchId == kThirdMouseButton)
        return;
    current = this;
    EventDelegate::RunAll(onClick.Get());
    current = nullptr;
}
} // namespace Game
