#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The lines strike the target cell, then the cells beyond it a whole step of (target - own cell) apart while
// the step count stays within the action's range, up to the first missing or blocked cell; a cell without a
// foe costs 0.01 s.
class LineStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LineStrikeAction, ActionScriptBase)
public:
    LineStrikeAction() = default;
    static constexpr pravix::TextConstant<"line_cast"> LineCastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
