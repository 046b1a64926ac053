#include "managed/game/uitoolkit/interaction/KiteButton.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Collider2D.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"

GAME_CLASS(KiteButton, Game::KiteButtonColor)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Button");
    using Game::KiteButton;
}

namespace Game
{
using TessalyEngine::Object;

namespace
{
constexpr int32_t kSecondMouseButton = -2;
constexpr int32_t kThirdMouseButton = -3;
} // namespace

KiteButton::KiteButton()
    : hoverSprite(pravix::String::Empty()), pressedSprite(pravix::String::Empty()),
      disabledSprite(pravix::String::Empty()), onClick(pravix::New<EventDelegate::EntryList>()),
      normalSprite(pravix::String::Empty())
{
}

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

void KiteButton::OnInit()
{
    KiteButtonColor::OnInit();
    targetSprite = pravix::As<KiteSprite>(targetWidget.Get());
    targetSprite2D = pravix::As<KiteTessaly2DSprite>(targetWidget.Get());
    if (targetSprite != nullptr)
        normalSprite = targetSprite->GetSpriteName();
    if (targetSprite2D != nullptr)
        normalSprite2D = targetSprite2D->GetSprite();
}

void KiteButton::SetState(State newState, bool instant)
{
    KiteButtonColor::SetState(newState, instant);
    if (targetSprite != nullptr)
    {
        switch (newState)
        {
        case kNormal:
            SetSprite(normalSprite.Get());
            break;
        case kHover:
            SetSprite(pravix::String::IsNullOrEmpty(hoverSprite.Get()) ? normalSprite.Get() : hoverSprite.Get());
            break;
        case kPressed:
            SetSprite(pressedSprite.Get());
            break;
        case kDisabled:
            SetSprite(disabledSprite.Get());
            break;
        }
    }
    else if (targetSprite2D != nullptr)
    {
        switch (newState)
        {
        case kNormal:
            SetSprite2D(normalSprite2D.Get());
            break;
        case kHover:
            SetSprite2D(hoverSprite2D != nullptr ? hoverSprite2D.Get() : normalSprite2D.Get());
            break;
        case kPressed:
            SetSprite2D(pressedSprite2D.Get());
            break;
        case kDisabled:
            SetSprite2D(disabledSprite2D.Get());
            break;
        }
    }
}

void KiteButton::SetSprite(pravix::String* name)
{
    if (targetSprite == nullptr || pravix::String::IsNullOrEmpty(name))
        return;
    pravix::String* shown = targetSprite->GetSpriteName();
    if (shown != nullptr && *shown == *name)
        return;
    targetSprite->SetSpriteName(name);
    if (pixelSnap)
        targetSprite->MakePixelPerfect();
}

void KiteButton::SetSprite2D(TessalyEngine::Sprite* value)
{
    if (value == nullptr || targetSprite2D == nullptr || targetSprite2D->GetSprite() == value)
        return;
    targetSprite2D->SetSprite(value);
    if (pixelSnap)
        targetSprite2D->MakePixelPerfect();
}

pravix::String* KiteButton::GetNormalSprite()
{
    if (!initialised)
        OnInit();
    return normalSprite.Get();
}

void KiteButton::SetNormalSprite(pravix::String* name)
{
    if (!initialised)
        OnInit();
    pravix::String* shown = targetSprite != nullptr ? targetSprite->GetSpriteName() : nullptr;
    const bool showsNormal = targetSprite != nullptr && !pravix::String::IsNullOrEmpty(normalSprite.Get()) &&
                             shown != nullptr && *normalSprite == *shown;
    normalSprite = name;
    if (showsNormal || state == kNormal)
        SetSprite(name);
}

TessalyEngine::Sprite* KiteButton::GetNormalSprite2D()
{
    if (!initialised)
        OnInit();
    return normalSprite2D.Get();
}

void KiteButton::SetNormalSprite2D(TessalyEngine::Sprite* value)
{
    if (!initialised)
        OnInit();
    const bool showsNormal = targetSprite2D != nullptr && targetSprite2D->GetSprite() == normalSprite2D.Get();
    normalSprite2D = value;
    if (showsNormal || state == kNormal)
        SetSprite2D(value);
}
} // namespace Game
