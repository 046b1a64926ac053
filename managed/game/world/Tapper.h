#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.Tapper: logs the mouse messages its collider receives as "<game object's name>: <message>", so a
// scripted tap shows which object the pointer pass found.
class Tapper : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Tapper, TessalyEngine::PravixBehaviour)
public:
    Tapper() = default;

    PRAVIX_MESSAGE(void, OnMousePress);
    PRAVIX_MESSAGE(void, OnMouseClick);
    PRAVIX_MESSAGE(void, OnMouseRelease);

private:
    void Say(const char* message);
};
} // namespace Game
