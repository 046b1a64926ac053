#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Calls units within a cell of the owner.
class CloseSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(CloseSummonAction, ActionScriptBase)
public:
    CloseSummonAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"close_summon"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonCount, pravix::kFieldPublic, int32_t) = 4;
    PRAVIX_FIELD(summonIndex, pravix::kFieldPublic, int32_t) = 23;
};
} // namespace Game
