#pragma once
#include "managed/engine/Application.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Light.h"
#include "managed/engine/Material.h"
#include "managed/engine/Renderer.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
// The button tint's steps, written once for the button colour and for its second tint, which keeps
// fields of its own under the same names. Tint gives the fields, its State enumeration, SetState and the
// hooks TintInit, TintEnabled, TintHover and TintPress.
template <class Tint> class KiteButtonTint
{
public:
    using State = typename Tint::State;
    using Color = TessalyEngine::Color;
    using GameObject = TessalyEngine::GameObject;
    using Object = TessalyEngine::Object;

    static void Init(Tint* t)
    {
        t->initialised = true;
        const bool playing = TessalyEngine::Application::GetIsPlaying();
        if (t->target == nullptr && !playing)
            t->target = t->GetGameObject();
        if (t->target != nullptr)
            t->targetWidget = t->target->template GetComponent<KiteWidget>();
        Color color;
        if (t->targetWidget != nullptr)
        {
            color = t->targetWidget->GetColor();
        }
        else if (t->target == nullptr)
        {
            return;
        }
        else if (auto* renderer = t->target->template GetComponent<TessalyEngine::Renderer>())
        {
            color = (playing ? renderer->GetMaterial() : renderer->GetSharedMaterial())->GetMainColor();
        }
        else if (auto* light = t->target->template GetComponent<TessalyEngine::Light>())
        {
            color = light->GetColor();
        }
        else
        {
            t->target = nullptr;
            t->initialised = false;
            return;
        }
        t->defaultColor = color;
        t->startColor = color;
    }

    static void Awake(Tint* t)
    {
        if (!t->initialised)
            t->TintInit();
    }

    static void Start(Tint* t)
    {
        if (!t->initialised)
            t->TintInit();
        if (!t->TintEnabled())
            t->SetState(Tint::kDisabled, true);
    }

    static Color GetDefaultColor(Tint* t)
    {
        if (!t->initialised)
            t->TintInit();
        return t->defaultColor;
    }

    static void SetDefaultColor(Tint* t, Color color)
    {
        if (!t->initialised)
            t->TintInit();
        t->defaultColor = color;
        // Through a state that differs, so the state's colour is applied again whatever it is.
        const State remembered = t->state;
        t->state = Tint::kDisabled;
        t->SetState(remembered, false);
    }

    static void SetState(Tint* t, State newState, bool instant)
    {
        if (!t->initialised)
        {
            t->initialised = true;
            t->TintInit();
        }
        if (newState == t->state)
            return;
        t->state = newState;
        UpdateColor(t, instant);
    }

    static void UpdateColor(Tint* t, bool instant)
    {
        if (t->target == nullptr)
            return;
        Color color = t->defaultColor;
        switch (t->state)
        {
        case Tint::kHover:
            color = t->hoverColor;
            break;
        case Tint::kPressed:
            color = t->pressedColor;
            break;
        case Tint::kDisabled:
            color = t->disabledColor;
            break;
        case Tint::kNormal:
            break;
        }
        KiteTweenColor* tween = KiteTweenColor::StartOn(t->target.Get(), t->duration, color);
        if (instant && tween != nullptr)
        {
            tween->SetValue(tween->to);
            tween->SetEnabled(false);
        }
    }

    static bool Ready(Tint* t)
    {
        if (!t->initialised)
            t->TintInit();
        return t->target != nullptr;
    }

    static void Enable(Tint* t)
    {
        if (t->initialised)
            t->TintHover(UICamera::IsHovered(t->GetGameObject()));
        UICameraTouch* touch = UICamera::currentTouch.Get();
        if (touch == nullptr)
            return;
        if (Object::AreSame(touch->pressed.Get(), t->GetGameObject()))
            t->TintPress(true);
        else if (Object::AreSame(touch->current.Get(), t->GetGameObject()))
            t->TintHover(true);
    }

    static void Disable(Tint* t)
    {
        if (!t->initialised || t->state == Tint::kNormal)
            return;
        t->SetState(Tint::kNormal, true);
        if (t->target == nullptr)
            return;
        if (auto* tween = t->target->template GetComponent<KiteTweenColor>())
        {
            tween->SetValue(t->defaultColor);
            tween->SetEnabled(false);
        }
    }

    static void Hover(Tint* t, bool over)
    {
        if (t->TintEnabled() && Ready(t))
            t->SetState(over ? Tint::kHover : Tint::kNormal, false);
    }

    static void Press(Tint* t, bool pressed)
    {
        UICameraTouch* touch = UICamera::currentTouch.Get();
        if (!t->TintEnabled() || touch == nullptr || !Ready(t))
            return;
        if (pressed)
        {
            t->SetState(Tint::kPressed, false);
            return;
        }
        GameObject* self = t->GetGameObject();
        State released = Tint::kNormal;
        if (Object::AreSame(touch->current.Get(), self))
        {
            switch (UICamera::GetCurrentScheme())
            {
            case UICamera::kControllerScheme:
                released = Tint::kHover;
                break;
            case UICamera::kMouseScheme:
                released = Object::AreSame(UICamera::GetHoveredObject(), self) ? Tint::kHover : Tint::kNormal;
                break;
            case UICamera::kTouchScheme:
                break;
            }
        }
        t->SetState(released, false);
    }

    static void DragOver(Tint* t)
    {
        if (t->TintEnabled() && !t->initialised)
            t->TintInit();
    }

    static void DragOut(Tint* t)
    {
        if (t->TintEnabled() && Ready(t))
            t->SetState(Tint::kNormal, false);
    }
};
} // namespace Game
