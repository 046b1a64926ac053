#include "managed/game/uitoolkit/interaction/KiteButtonMessage.h"

#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"

GAME_CLASS(KiteButtonMessage, TessalyEngine::PravixBehaviour) {}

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
