#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A slam that pushes the target three cells.
class SlowKnockbackStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SlowKnockbackStrikeAction, ActionScriptBase)
public:
    SlowKnockbackStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
