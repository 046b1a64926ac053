#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The toolkit's clock: the engine's unscaled time, so interface timing runs on while the game's time
// scale is 0. Read at every call; nothing is cached or smoothed.
class KiteUnscaledClock : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteUnscaledClock, TessalyEngine::PravixBehaviour)
public:
    KiteUnscaledClock() = default;

    static float GetTime();
    static float GetDeltaTime();
};
} // namespace Game
