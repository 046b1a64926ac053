#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/RaycastHit.h"

namespace Game
{
// Game.Prober: at Start casts one ray for the nearest collider and one for every collider along +z from
// its position, and logs each collider's name and distance.
class Prober : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Prober, TessalyEngine::PravixBehaviour)
public:
    Prober() = default;

    PRAVIX_MESSAGE(void, Start);

private:
    // Logs "<game object's name>: <what> <collider's name> at <distance>".
    void SayHit(const char* what, const TessalyEngine::RaycastHit& hit);
};
} // namespace Game
