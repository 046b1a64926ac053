#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A script in a unit's children that the battle runs at its moments: every one at a wave end, those of
// trigger kind 1 when the team is refreshed. Derived scripts give the routine its work.
class UnitScript : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UnitScript, TessalyEngine::PravixBehaviour)
public:
    UnitScript() = default;

    virtual pravix::Routine MakeRoutine();

    PRAVIX_FIELD(triggerKind, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
