#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.DelayedSpriteReveal: keeps its object's animated sprite hidden for `delay` seconds from the start,
// then shows it with its frames rebuilt, once.
class DelayedSpriteReveal : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DelayedSpriteReveal, TessalyEngine::PravixBehaviour)
public:
    DelayedSpriteReveal() = default;

    PRAVIX_MESSAGE(void, Start);
    // Invoked by name once the delay has passed.
    PRAVIX_MESSAGE(void, Reveal);

    PRAVIX_FIELD(delay, pravix::kFieldPublic, float) = 0.0f;
};
} // namespace Game
