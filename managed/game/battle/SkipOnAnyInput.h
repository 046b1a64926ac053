#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.SkipOnAnyInput: once its delay has run out, the first key, or button of the current controller,
// closes its object: through its tween when it has one, played from the start and closing when it ends,
// else at once. Input during the delay counts for nothing, and it closes only once.
class SkipOnAnyInput : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SkipOnAnyInput, TessalyEngine::PravixBehaviour)
public:
    SkipOnAnyInput() = default;

    PRAVIX_MESSAGE(void, Update);
    // Invoked by name when the closing tween has run.
    PRAVIX_MESSAGE(void, Close);

    PRAVIX_FIELD(delay, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(triggered, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
