#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Sends a named message, with its own object as the argument and no receiver required, to a target
// (and, when asked, to everything active below it) on the chosen event.
class KiteButtonMessage : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteButtonMessage, TessalyEngine::PravixBehaviour)
public:
    enum Trigger : int32_t
    {
        kClick = 0,
        kHoverEnter = 1,
        kHoverExit = 2,
        kPress = 3,
        kRelease = 4,
        kDoubleClick = 5,
    };

    KiteButtonMessage() = default;

    PRAVIX_MESSAGE(void, Start) { started = true; }
    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnHover, bool over);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    PRAVIX_MESSAGE(void, OnSelect, bool selected);
    PRAVIX_MESSAGE(void, OnClick);
    PRAVIX_MESSAGE(void, OnDoubleClick);

    // The component's own object when none is set.
    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(functionName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(trigger, pravix::kFieldPublic, Trigger) = kClick;
    PRAVIX_FIELD(includeChildren, pravix::kFieldPublic, bool) = false;
    bool started = false;

private:
    void Send();
};
} // namespace Game

PRAVIX_ENUM(Game::KiteButtonMessage::Trigger)
