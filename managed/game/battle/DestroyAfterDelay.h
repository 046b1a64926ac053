#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.DestroyAfterDelay: destroys its object `delay` seconds after it starts.
class DestroyAfterDelay : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DestroyAfterDelay, TessalyEngine::PravixBehaviour)
public:
    DestroyAfterDelay() = default;

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(delay, pravix::kFieldPublic, float) = 0.0f;
};
} // namespace Game
