#pragma once
#include <cstdint>

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// On a unit, turns its healing actions into strikes: each reads a pair of damage bounds of its own (lower
// inclusive, upper exclusive) and rolls the damage it deals from them.
class ReversalComponent : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ReversalComponent, TessalyEngine::PravixBehaviour)
public:
    ReversalComponent() = default;

    // Read by the healing orb and the cleansing heal.
    int32_t lowerA = 0;
    int32_t upperA = 0;
    // Read by the spread mend.
    int32_t lowerB = 0;
    int32_t upperB = 0;
};
} // namespace Game
