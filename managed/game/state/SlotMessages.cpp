#include "managed/game/state/SlotMessages.h"

#include "Platform/Pravix/Box.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SlotMessages, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void SlotMessages::Send(pravix::String* target, pravix::String* method, float argument)
{
    if (!entriesEnabled || !GetEnabled())
        return;
    TessalyEngine::GameObject* receiver = TessalyEngine::GameObject::Find(target);
    if (receiver != nullptr)
        receiver->SendMessage(method, pravix::BoxValue(argument), TessalyEngine::kDontRequireReceiver);
}

void SlotMessages::OnClick()
{
    Send(firstTarget, firstMethod, firstArgument);
}

void SlotMessages::OnHover(bool over)
{
    if (over)
        Send(secondTarget, secondMethod, secondArgument);
}
} // namespace Game
