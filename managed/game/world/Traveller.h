#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.Traveller: the sample scene's script. It logs its Awake and Start, moves its transform along x
// by `speed` units a second of game time, logs once a second from a coroutine, and on Start loads
// `additiveScene` additively and instantiates `prefab` when they are set.
class Traveller : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Traveller, TessalyEngine::PravixBehaviour)
public:
    Traveller() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // Started by name from Start.
    PRAVIX_MESSAGE(pravix::Routine, Tick);

    PRAVIX_FIELD(speed, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(additiveScene, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(prefab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

private:
    // Logs "<game object's name>: <text>".
    void Say(pravix::String* text);
};
} // namespace Game
