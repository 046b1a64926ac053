#pragma once
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/MessageButton.h"

namespace Game
{
// What the relay sends: the press state and the relay's number, two 32-bit integers across to native code.
struct RelayPayload
{
    PRAVIX_VALUE_TYPE(RelayPayload)

    PRAVIX_FIELD(state, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(value, pravix::kFieldPublic, int32_t) = 0;

    bool GetState() const { return state != 0; }
};

static_assert(std::is_standard_layout_v<RelayPayload> && sizeof(RelayPayload) == 8);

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
