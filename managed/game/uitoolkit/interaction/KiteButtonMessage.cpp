#include "managed/game/uitoolkit/interaction/KiteButtonMessage.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"

PRAVIX_DEFINE_ENUM(Game::KiteButtonMessage::Trigger, "Game.dll", "Game", "KiteButtonMessage/Trigger")
{
    using Game::KiteButtonMessage;
    c.Literal("Click", KiteButtonMessage::kClick);
    c.Literal("HoverEnter", KiteButtonMessage::kHoverEnter);
    c.Literal("HoverExit", KiteButtonMessage::kHoverExit);
    c.Literal("Press", KiteButtonMessage::kPress);
    c.Literal("Release", KiteButtonMessage::kRelease);
    c.Literal("DoubleClick", KiteButtonMessage::kDoubleClick);
}

GAME_CLASS(KiteButtonMessage, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Button Message (Legacy)");
    using Game::KiteButtonMessage;
}

namespace Game
{
void KiteButtonMessage::OnEnable()
{
    if (started)
        OnHover(UICamera::IsHovered(GetGameObject()));
}

void KiteButtonMessage::OnHover(bool over)
{
    if (GetEnabled() && ((over && trigger == kHoverEnter) || (!over && trigger == kHoverExit)))
        Send();
}

void KiteButtonMessage::OnPress(bool pressed)
{
    if (GetEnabled() && ((pressed && trigger == kPress) || (!pressed && trigger == kRelease)))
        Send();
}

void KiteButtonMessage::OnSelect(bool selected)
{
    if (GetEnabled() && (!selected || UICamera::GetCurrentScheme() == UICamera::kControllerScheme))
        OnHover(selected);
}

void KiteButtonMessage::OnClick()
{
    if (GetEnabled() && trigger == kClick)
        Send();
}

void KiteButtonMessage::OnDoubleClick()
{
    if (GetEnabled() && trigger == kDoubleClick)
        Send();
}

void KiteButtonMessage::Send()
{
    if (pravix::String::IsNullOrEmpty(functionName.Get()))
        return;
    if (target == nullptr)
        target = GetGameObject();
    if (!includeChildren)
    {
        target->SendMessage(functionName.Get(), GetGameObject(), TessalyEngine::kDontRequireReceiver);
        return;
    }
    // Every active object of the tree, the target first, found in one look-up before any receives it.
    for (const pravix::Ref<TessalyEngine::Transform>& t :
         *target->CollectComponentsInChildren<TessalyEngine::Transform>())
        t->GetGameObject()->SendMessage(functionName.Get(), GetGameObject(), TessalyEngine::kDontRequireReceiver);
}
} // namespace Game
