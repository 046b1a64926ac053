#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/RaycastHit.h"
#include "managed/engine/RaycastHit2D.h"

namespace Game
{
// Game.Prober: at Start casts one ray for the nearest collider and one for every collider along +z from
// its position, and a 2D ray along +x for the nearest 2D collider, and logs each collider's name and
// distance.
class Prober : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Prober, TessalyEngine::PravixBehaviour)
public:
    Prober() = default;

    PRAVIX_MESSAGE(void, Start);

private:
    // Logs "<game object's name>: <what> <collider's name> at <distance>".
    void SayHit(const char* what, const TessalyEngine::RaycastHit& hit);
    // Logs "<game object's name>: Raycast2D <collider's name> at <distance>".
    void SayHit2D(const TessalyEngine::RaycastHit2D& hit);
};
} // namespace Game
