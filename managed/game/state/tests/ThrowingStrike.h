#pragma once

#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
// An action whose own script throws at once.
class ThrowingStrike : public ActionScriptBase
{
    PRAVIX_OBJECT(ThrowingStrike, ActionScriptBase)
public:
    ThrowingStrike() = default;

    // A throwing action of the range in the unit's first action's place.
    static ThrowingStrike* GiveTo(GridUnit* unit, float range);

    pravix::Routine MakeActionRoutine(StrikeRecord*) override;
};
} // namespace Game
