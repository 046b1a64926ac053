#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Calls units of entry 38 along a wide band of the owner's rows.
class WideSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(WideSummonAction, ActionScriptBase)
public:
    WideSummonAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"wide_summon"> CastSound{};
    static constexpr int32_t kSummonIndex = 38;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonCount, pravix::kFieldPublic, int32_t) = 4;
};
} // namespace Game
