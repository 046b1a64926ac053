#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A quick cleave that pushes the target knockbackCells.
class QuickKnockbackStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuickKnockbackStrikeAction, ActionScriptBase)
public:
    QuickKnockbackStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
