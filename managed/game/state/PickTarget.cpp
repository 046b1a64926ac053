#include "managed/game/state/PickTarget.h"

#include "Platform/Pravix/Box.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(PickTarget, Game::MessageButton) {}

namespace Game
{
void PickTarget::SendClickMessage()
{
    if (!pravix::String::IsNullOrEmpty(textArgument))
        target->SendMessage(messageName, textArgument.Get(), TessalyEngine::kRequireReceiver);
    else
        target->SendMessage(messageName, pravix::BoxValue(numberArgument), TessalyEngine::kRequireReceiver);
}
} // namespace Game
