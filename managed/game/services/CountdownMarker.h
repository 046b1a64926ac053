#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Marks a board object that acts after a number of rounds; the hub keeps the standing ones in its
// countdownMarkers. Its count and its firing belong to the battle's round loop, not built yet.
class CountdownMarker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CountdownMarker, TessalyEngine::PravixBehaviour)
public:
    CountdownMarker() = default;
};
} // namespace Game
