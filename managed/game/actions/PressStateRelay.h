#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/game/actions/RelayPayload.h"
#include "managed/game/services/MessageButton.h"

namespace Game
{
// A button that passes its press state on, a frame later, to a second object as a message carrying the
// state and a number: one pressable object drives another by message name. Main thread only.
class PressStateRelay : public MessageButton
{
    PRAVIX_OBJECT(PressStateRelay, MessageButton)
public:
    PressStateRelay();

    // Starts a relay routine per notice while the relay is enabled.
    void OnPress(bool pressed) override;
    pravix::Routine MakeRelayRoutine(bool state);

    PRAVIX_FIELD(relayEnabled, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(relayTargetName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(relayMessage, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(relayValue, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(relayTarget, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

protected:
    void ResolveTarget() override;
};
} // namespace Game
