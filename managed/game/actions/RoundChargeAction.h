#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// Once a round: the meter gain and one turn's charge for every action of its unit; later runs of the same
// round only give their raise back.
class RoundChargeAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(RoundChargeAction, TriggeredActionBase)
public:
    RoundChargeAction() = default;

    static constexpr pravix::TextConstant<"round_charge"> TextKey{};
    static constexpr pravix::TextConstant<"round_charge_line"> ChargeTextKey{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(meterAmount, pravix::kFieldPublic, int32_t) = 10;
    // The round of the last run that did the work; −1 before the first.
    PRAVIX_FIELD(lastRound, pravix::kFieldPublic, int32_t) = -1;
};
} // namespace Game
