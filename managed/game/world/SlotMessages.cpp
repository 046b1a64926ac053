#include "managed/game/world/SlotMessages.h"

#include "Platform/Pravix/Box.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SlotMessages, TessalyEngine::PravixBehaviour)
{
    c.Field("firstTarget", &Game::SlotMessages::firstTarget);
    c.Field("firstMethod", &Game::SlotMessages::firstMethod);
    c.Field("firstArgument", &Game::SlotMessages::firstArgument);
    c.Field("secondTarget", &Game::SlotMessages::secondTarget);
    c.Field("secondMethod", &Game::SlotMessages::secondMethod);
    c.Field("secondArgument", &Game::SlotMessages::secondArgument);
    c.Field("entriesEnabled", &Game::SlotMessages::entriesEnabled);
}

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
