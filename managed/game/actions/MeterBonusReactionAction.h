#pragma once
#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A defeat its unit dealt gains meterGain, raised by the team's bonus; any other event only pauses.
class MeterBonusReactionAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(MeterBonusReactionAction, TriggeredActionBase)
public:
    MeterBonusReactionAction() = default;

    using ExpectedEvent = GameEvtResolvePair;
    static constexpr pravix::TextConstant<"meter_bonus"> TextKey{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(meterGain, pravix::kFieldPublic, float) = 5.0f;
};
} // namespace Game
