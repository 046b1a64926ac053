#pragma once
#include <cstdint>

#include "managed/engine/Collision2D.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.Faller: counts its fixed steps, logs "<name>: OnCollisionEnter2D <other's name> at fixed step <n>"
// with the collision's contact count, first normal and relative velocity when its 2D body first lands,
// and a second after that "<name>: resting at y = <y>", so a run shows when and how the 2D world's contact
// began and where the body came to rest.
class Faller : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Faller, TessalyEngine::PravixBehaviour)
public:
    Faller() = default;

    PRAVIX_MESSAGE(void, FixedUpdate);
    PRAVIX_MESSAGE(void, OnCollisionEnter2D, TessalyEngine::Collision2D* collision);

private:
    void Say(const char* line);

    int32_t fixedSteps = 0;
    // The fixed step of the first landing; 0 before it, -1 once the rest was logged.
    int32_t landedAt = 0;
};
} // namespace Game
