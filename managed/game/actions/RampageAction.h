#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Moves to a random move cell, roars under three zoom pulses and hits every marked cell for hitAmount, the
// camera going from one to the next.
class RampageAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RampageAction, ActionScriptBase)
public:
    RampageAction() = default;
    static constexpr pravix::TextConstant<"rampage_roar"> RoarSound{};
    static constexpr pravix::TextConstant<"rampage_impact"> ImpactSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(hitAmount, pravix::kFieldPublic, int32_t) = 1;
};
} // namespace Game
