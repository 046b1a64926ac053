#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// With two or fewer party units on the eight cells around it, a marking strike on the target; with more, a
// slam of all of them that strengthens itself.
class SurroundedSlamAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SurroundedSlamAction, ActionScriptBase)
public:
    SurroundedSlamAction() = default;
    static constexpr pravix::TextConstant<"slam_strike"> StrikeAnimation{};
    static constexpr pravix::TextConstant<"slam"> SlamAnimation{};
    static constexpr pravix::TextConstant<"slam"> SlamSound{};
    static constexpr int32_t kMostForStrike = 2;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(areaKnockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(areaPower, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(markTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(markValue, pravix::kFieldPublic, int32_t) = 50;
    PRAVIX_FIELD(slamEffectValue, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(slamEffectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(selfEffectFactor, pravix::kFieldPublic, float) = 0.5f;
    PRAVIX_FIELD(selfEffectTurns, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
