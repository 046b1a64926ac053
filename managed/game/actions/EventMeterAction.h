#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// A defeat the unit dealt gains the high amount, damage it dealt the low one, any other event nothing.
class EventMeterAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(EventMeterAction, TriggeredActionBase)
public:
    EventMeterAction() = default;

    using HighEvent = GameEvtResolvePair;
    using LowEvent = GameEvtResolveSource;
    static constexpr pravix::TextConstant<"meter_defeat"> HighTextKey{};
    static constexpr pravix::TextConstant<"meter_damage"> LowTextKey{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(lowMeterAmount, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(highMeterAmount, pravix::kFieldPublic, int32_t) = 10;
};
} // namespace Game
