#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Throws back every party unit in the 9 x 9 square around the target (not the centre), then calls nine units
// of entry 113 and guards the owner for a turn.
class QuakeSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuakeSummonAction, ActionScriptBase)
public:
    QuakeSummonAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"quake_cast"> QuakeCastAnimation{};
    static constexpr pravix::TextConstant<"quake_summon"> CastSound{};
    static constexpr pravix::TextConstant<"quake"> QuakeSound{};
    static constexpr pravix::TextConstant<"quake_impact_"> ImpactPrefix{};
    static constexpr int32_t kHalfWidth = 4;
    static constexpr int32_t kSummons = 9;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
