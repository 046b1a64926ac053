#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Summons on the owner's column or the one to its left, a row up or down.
class PairSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PairSummonAction, ActionScriptBase)
public:
    PairSummonAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"pair_summon"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonCount, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(summonIndex, pravix::kFieldPublic, int32_t) = 42;

protected:
    // Summons at the owner's cell moved by Range(xLow, xHigh) and Range(-1, 2).
    pravix::Routine SummonBeside(int32_t xLow, int32_t xHigh);
};
} // namespace Game
