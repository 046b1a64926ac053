#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Each unit hit, pushed (waited) and slowed, without a hit effect.
class AfflictingSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AfflictingSweepAction, ActionScriptBase)
public:
    AfflictingSweepAction() = default;
    static constexpr pravix::TextConstant<"afflict_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"afflict_cast_a"> FirstCastSound{};
    static constexpr pravix::TextConstant<"afflict_cast_b"> SecondCastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.2f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectParam, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
