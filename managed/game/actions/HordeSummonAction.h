#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Calls a horde of entry 113 far around the owner, then guards the owner for a turn.
class HordeSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HordeSummonAction, ActionScriptBase)
public:
    HordeSummonAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"horde_summon"> CastSound{};
    static constexpr pravix::TextConstant<"summon_arrival"> ArrivalSound{};
    static constexpr int32_t kSummonIndex = 113;
    static constexpr int32_t kReactionId = 99;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectParam, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(summonCount, pravix::kFieldPublic, int32_t) = 6;
};
} // namespace Game
