#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A trait of a unit: it may forbid the unit's counters, and it runs its routine when the unit falls.
class TraitComponent : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TraitComponent, TessalyEngine::PravixBehaviour)
public:
    TraitComponent() = default;

    // The trait's part in the unit's fall; the base's ends at once.
    virtual pravix::Routine MakeTraitRoutine();

    PRAVIX_FIELD(runCount, pravix::kFieldPublic, int32_t) = 0;
    // Clear, the unit does not counter.
    PRAVIX_FIELD(allowsCounter, pravix::kFieldPublic, bool) = true;
};
} // namespace Game
