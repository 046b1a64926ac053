#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
class MarkedCleaveAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkedCleaveAction, ActionScriptBase)
public:
    MarkedCleaveAction() = default;
    static constexpr pravix::TextConstant<"wind_up"> WindUpAnimation{};
    static constexpr pravix::TextConstant<"cleave_swing"> SwingAnimation{};
    static constexpr pravix::TextConstant<"wind_up"> WindUpSound{};
    static constexpr pravix::TextConstant<"wind_up_b"> WindUpSecondSound{};
    static constexpr pravix::TextConstant<"cleave_impact"> ImpactEffect{};
    static constexpr pravix::TextConstant<"cleave_impact"> ImpactSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.2f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
