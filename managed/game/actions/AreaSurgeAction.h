#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Actions on several units at once: the area surge, the knock-back sweep, the splash blast, the trampling
// charge and the gathering.

// A defence surge on every unit of the marked cells.
class AreaSurgeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AreaSurgeAction, ActionScriptBase)
public:
    AreaSurgeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(effectAmount, pravix::kFieldPublic, int32_t) = 15;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
