#include "managed/game/uitoolkit/interaction/KiteImageButton.h"

#include "managed/engine/Collider.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"

GAME_CLASS(KiteImageButton, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/UI/Image Button");
    using Game::KiteImageButton;
}

namespace Game
{
bool KiteImageButton::IsClickable()
{
    auto* collider = GetComponent<TessalyEngine::Collider>();
    return collider != nullptr && collider->GetEnabled();
}

void KiteImageButton::SetClickable(bool value)
{
    auto* collider = GetComponent<TessalyEngine::Collider>();
    if (collider == nullptr || collider->GetEnabled() == value)
        return;
    collider->SetEnabled(value);
    Refresh();
}

void KiteImageButton::Refresh()
{
    if (target == nullptr)
        return;
    if (!IsClickable())
        ShowSprite(disabledSprite.Get());
    else
        ShowSprite(UICamera::IsHovered(GetGameObject()) ? hoverSprite.Get() : normalSprite.Get());
}

void KiteImageButton::ShowSprite(pravix::String* name)
{
    if (target == nullptr)
        return;
    KiteAtlas* atlas = target->GetAtlas();
    if (atlas == nullptr || atlas->FindSprite(name) == nullptr)
        return;
    target->SetSpriteName(name);
    if (pixelSnap)
        target->MakePixelPerfect();
}

void KiteImageButton::OnEnable()
{
    if (target == nullptr)
        target = GetGameObject()->GetComponentInChildren<KiteSprite>();
    Refresh();
}

void KiteImageButton::OnValidate()
{
    if (target == nullptr)
        return;
    for (pravix::Ref<pravix::String>* name : {&normalSprite, &hoverSprite, &pressedSprite, &disabledSprite})
    {
        if (pravix::String::IsNullOrEmpty(name->Get()))
            *name = target->GetSpriteName();
    }
}

void KiteImageButton::OnHover(bool over)
{
    if (IsClickable() && target != nullptr)
        ShowSprite(over ? hoverSprite.Get() : normalSprite.Get());
}

void KiteImageButton::OnPress(bool pressed)
{
    if (pressed)
        ShowSprite(pressedSprite.Get());
    else
        Refresh();
}
} // namespace Game
