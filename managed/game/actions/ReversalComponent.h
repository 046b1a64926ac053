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
    PRAVIX_FIELD(lowerA, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(upperA, pravix::kFieldPublic, int32_t) = 0;
    // Read by the spread mend.
    PRAVIX_FIELD(lowerB, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(upperB, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
