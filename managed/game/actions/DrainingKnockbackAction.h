#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A hit and a push that take drainAmount from the charge of every action of the target's unit; a charge
// may go below 0.
class DrainingKnockbackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DrainingKnockbackAction, ActionScriptBase)
public:
    DrainingKnockbackAction() = default;
    static constexpr pravix::TextConstant<"drain"> DrainSound{};
    static constexpr pravix::TextConstant<"08"> DrainFrame{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(drainAmount, pravix::kFieldPublic, int32_t) = 20;
};
} // namespace Game
