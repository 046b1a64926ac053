#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"

#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Light.h"
#include "managed/engine/Material.h"
#include "managed/engine/Renderer.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

// The settings are stored; the colours found on the target and the state are run-time.
GAME_CLASS(KiteButtonColor, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Button Color");
    using Game::KiteButtonColor;
    c.Field("target", &KiteButtonColor::target);
    c.Field("hoverColor", &KiteButtonColor::hoverColor);
    c.Field("pressedColor", &KiteButtonColor::pressedColor);
    c.Field("disabledColor", &KiteButtonColor::disabledColor);
    c.Field("duration", &KiteButtonColor::duration);
}

namespace Game
{
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

void KiteButtonColor::OnInit()
{
    initialised = true;
    const bool playing = TessalyEngine::Application::GetIsPlaying();
    if (target == nullptr && !playing)
        target = GetGameObject();
    if (target != nullptr)
        targetWidget = target->GetComponent<KiteWidget>();
    Color color;
    if (targetWidget != nullptr)
    {
        color = targetWidget->GetColor();
    }
    else if (target == nullptr)
    {
        return;
    }
    else if (auto* renderer = target->GetComponent<TessalyEngine::Renderer>())
    {
        color = (playing ? renderer->GetMaterial() : renderer->GetSharedMaterial())->GetMainColor();
    }
    else if (auto* light = target->GetComponent<TessalyEngine::Light>())
    {
        color = light->GetColor();
    }
    else
    {
        target = nullptr;
        initialised = false;
        return;
    }
    defaultColor = color;
    startColor = color;
}

void KiteButtonColor::Awake()
{
    if (!initialised)
        OnInit();
}

void KiteButtonColor::Start()
{
    if (!initialised)
        OnInit();
    if (!IsEnabled())
        SetState(kDisabled, true);
}

Color KiteButtonColor::GetDefaultColor()
{
    if (!initialised)
        OnInit();
    return defaultColor;
}

void KiteButtonColor::SetDefaultColor(Color color)
{
    if (!initialised)
        OnInit();
    defaultColor = color;
    // Through a state that differs, so the state's colour is applied again whatever it is.
    const State remembered = state;
    state = kDisabled;
    SetState(remembered, false);
}

void KiteButtonColor::SetState(State newState, bool instant)
{
    if (!initialised)
    {
        initialised = true;
        OnInit();
    }
    if (newState == state)
        return;
    state = newState;
    UpdateColor(instant);
}

void KiteButtonColor::UpdateColor(bool instant)
{
    if (target == nullptr)
        return;
    Color color = defaultColor;
    switch (state)
    {
    case kHover:
        color = hoverColor;
        break;
    case kPressed:
        color = pressedColor;
        break;
    case kDisabled:
        color = disabledColor;
        break;
    case kNormal:
        break;
    }
    KiteTweenColor* tween = KiteTweenColor::StartOn(target.Get(), duration, color);
    if (instant && tween != nullptr)
    {
        tween->SetValue(tween->to);
        tween->SetEnabled(false);
    }
}

bool KiteButtonColor::Ready()
{
    if (!initialised)
        OnInit();
    return target != nullptr;
}

void KiteButtonColor::EnableHandler()
{
    if (initialised)
        HoverHandler(UICamera::IsHovered(GetGameObject()));
    UICameraTouch* touch = UICamera::currentTouch.Get();
    if (touch == nullptr)
        return;
    if (Object::AreSame(touch->pressed.Get(), GetGameObject()))
        PressHandler(true);
    else if (Object::AreSame(touch->current.Get(), GetGameObject()))
        HoverHandler(true);
}

void KiteButtonColor::DisableHandler()
{
    if (!initialised || state == kNormal)
        return;
    SetState(kNormal, true);
    if (target == nullptr)
        return;
    if (auto* tween = target->GetComponent<KiteTweenColor>())
    {
        tween->SetValue(defaultColor);
        tween->SetEnabled(false);
    }
}

void KiteButtonColor::HoverHandler(bool over)
{
    if (IsEnabled() && Ready())
        SetState(over ? kHover : kNormal, false);
}

void KiteButtonColor::PressHandler(bool pressed)
{
    UICameraTouch* touch = UICamera::currentTouch.Get();
    if (!IsEnabled() || touch == nullptr || !Ready())
        return;
    if (pressed)
    {
        SetState(kPressed, false);
        return;
    }
    GameObject* self = GetGameObject();
    State released = kNormal;
    if (Object::AreSame(touch->current.Get(), self))
    {
        switch (UICamera::GetCurrentScheme())
        {
        case UICamera::kControllerScheme:
            released = kHover;
            break;
        case UICamera::kMouseScheme:
            released = Object::AreSame(UICamera::GetHoveredObject(), self) ? kHover : kNormal;
            break;
        case UICamera::kTouchScheme:
            break;
        }
    }
    SetState(released, false);
}

void KiteButtonColor::DragOverHandler()
{
    if (IsEnabled() && !initialised)
        OnInit();
}

void KiteButtonColor::DragOutHandler()
{
    if (IsEnabled() && Ready())
        SetState(kNormal, false);
}
} // namespace Game
