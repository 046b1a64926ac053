#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The computer side's quake: fixed damage on the party units in the 9 x 9 square around the target, then four
// units of kind 22 close by. (The quake that calls the horde is QuakeSummonAction.)
class FixedQuakeSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FixedQuakeSummonAction, ActionScriptBase)
public:
    FixedQuakeSummonAction() = default;
    static constexpr pravix::TextConstant<"burst_impact"> ImpactSound{};
    static constexpr pravix::TextConstant<"quake_effect_"> QuakeEffect{};
    static constexpr int32_t kSummonKind = 22;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(quakeMin, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(quakeMax, pravix::kFieldPublic, int32_t) = 10;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 6;
};
} // namespace Game
