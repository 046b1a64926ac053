#pragma once
#include <cstdint>

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GridUnit;

// What a unit or another target has left to take: its health and defence, and the side it fights on
// (0 the party). Actions hand it their hits and heals. Main thread only.
class ActionResolver : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ActionResolver, TessalyEngine::PravixBehaviour)
public:
    ActionResolver() = default;

    // The top depth of the unit's view, else of the first widget on or below it, else 0.
    static int32_t GetUnitDepth(GridUnit* unit);

    int32_t maxHealth = 0;
    int32_t health = 0;
    int32_t defence = 0;
    int32_t group = 0;
};
} // namespace Game
