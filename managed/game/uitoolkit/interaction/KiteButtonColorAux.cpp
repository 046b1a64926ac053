#include "managed/game/uitoolkit/interaction/KiteButtonColorAux.h"

#include "managed/engine/Application.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Light.h"
#include "managed/engine/Material.h"
#include "managed/engine/Renderer.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

// Stored under the base's names, into this class's own fields.
GAME_CLASS(KiteButtonColorAux, Game::KiteButtonColor)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Button Color AUX");
    using Game::KiteButtonColorAux;
    c.Field("target", &KiteButtonColorAux::target);
    c.Field("hoverColor", &KiteButtonColorAux::hoverColor);
    c.Field("pressedColor", &KiteButtonColorAux::pressedColor);
    c.Field("disabledColor", &KiteButtonColorAux::disabledColor);
    c.Field("duration", &KiteButtonColorAux::duration);
}

namespace Game
{
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

void KiteButtonColorAux::InitAux()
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

void KiteButtonColorAux::Awake()
{
    if (!initialised)
        InitAux();
}

void KiteButtonColorAux::Start()
{
    if (!initialised)
        InitAux();
    if (!IsAuxEnabled())
        SetState(kDisabled, true);
}

Color KiteButtonColorAux::GetDefaultColor()
{
    if (!initialised)
        InitAux();
    return defaultColor;
}

void KiteButtonColorAux::SetDefaultColor(Color color)
{
    if (!initialised)
        InitAux();
    defaultColor = color;
    // Through a state that differs, so the state's colour is applied again whatever it is.
    const State remembered = state;
    state = kDisabled;
    SetState(remembered, false);
}

void KiteButtonColorAux::SetState(State newState, bool instant)
{
    if (!initialised)
    {
        initialised = true;
        InitAux();
    }
    if (newState == state)
        return;
    state = newState;
    UpdateColor(instant);
}

void KiteButtonColorAux::UpdateColor(bool instant)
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

bool KiteButtonColorAux::Ready()
{
    if (!initialised)
        InitAux();
    return target != nullptr;
}

void KiteButtonColorAux::OnEnable()
{
    if (initialised)
        OnHover(UICamera::IsHovered(GetGameObject()));
    UICameraTouch* touch = UICamera::currentTouch.Get();
    if (touch == nullptr)
        return;
    if (Object::AreSame(touch->pressed.Get(), GetGameObject()))
        OnPress(true);
    else if (Object::AreSame(touch->current.Get(), GetGameObject()))
        OnHover(true);
}

void KiteButtonColorAux::OnDisable()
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

void KiteButtonColorAux::OnHover(bool over)
{
    if (IsAuxEnabled() && Ready())
        SetState(over ? kHover : kNormal, false);
}

void KiteButtonColorAux::OnPress(bool pressed)
{
    UICameraTouch* touch = UICamera::currentTouch.Get();
    if (!IsAuxEnabled() || touch == nullptr || !Ready())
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

void KiteButtonColorAux::OnDragOver()
{
    if (IsAuxEnabled() && !initialised)
        InitAux();
}

void KiteButtonColorAux::OnDragOut()
{
    if (IsAuxEnabled() && Ready())
        SetState(kNormal, false);
}
} // namespace Game
