#include "managed/game/actions/PressStateRelay.h"

#include "Platform/Pravix/Box.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/MessageTarget.h"

PRAVIX_DEFINE_VALUE_TYPE(Game::RelayPayload, "Game.dll", "Game", "RelayPayload") {}

GAME_CLASS(PressStateRelay, Game::MessageButton) {}

namespace Game
{
using TessalyEngine::Object;

// Kind 9 plays no click sound.
PressStateRelay::PressStateRelay()
{
    soundKind = 9;
}

void PressStateRelay::ResolveTarget()
{
    MessageButton::ResolveTarget();
    if (Object::IsAlive(relayTarget))
        return;
    relayTarget = FindMessageTarget(this, useParent, useSelf, relayTargetName);
}

void PressStateRelay::OnPress(bool pressed)
{
    MessageButton::OnPress(pressed);
    if (relayEnabled)
        StartCoroutine(MakeRelayRoutine(pressed));
}

pravix::Routine PressStateRelay::MakeRelayRoutine(bool state)
{
    requiredTarget = this;
    co_yield pravix::BoxValue(int32_t{1});
    RelayPayload payload;
    payload.state = state ? 1 : 0;
    payload.value = relayValue;
    if (Object::IsAlive(relayTarget))
        relayTarget->SendMessage(relayMessage, pravix::BoxValue(payload), TessalyEngine::kRequireReceiver);
}
} // namespace Game
