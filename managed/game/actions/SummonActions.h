#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Actions that call units of the summon list around their owner, one summon after another so that each roll
// sees the units placed before it; a roll that finds no free cell is skipped.

// Calls units within a cell of the owner.
class CloseSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(CloseSummonAction, ActionScriptBase)
public:
    CloseSummonAction() { chargeCost = 1; }
    static pravix::String* CastAnimation() { return pravix::Literal<"cast">(); }
    static pravix::String* CastSound() { return pravix::Literal<"close_summon">(); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonCount, pravix::kFieldPublic, int32_t) = 4;
    PRAVIX_FIELD(summonIndex, pravix::kFieldPublic, int32_t) = 23;
};

// Calls units of entry 38 along a wide band of the owner's rows.
class WideSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(WideSummonAction, ActionScriptBase)
public:
    WideSummonAction() { chargeCost = 1; }
    static pravix::String* CastSound() { return pravix::Literal<"wide_summon">(); }
    static constexpr int32_t kSummonIndex = 38;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonCount, pravix::kFieldPublic, int32_t) = 4;
};

// Calls a horde of entry 113 far around the owner, then guards the owner for a turn.
class HordeSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HordeSummonAction, ActionScriptBase)
public:
    HordeSummonAction() { chargeCost = 1; }
    static pravix::String* CastSound() { return pravix::Literal<"horde_summon">(); }
    static pravix::String* ArrivalSound() { return pravix::Literal<"summon_arrival">(); }
    static constexpr int32_t kSummonIndex = 113;
    static constexpr int32_t kReactionId = 99;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectParam, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(summonCount, pravix::kFieldPublic, int32_t) = 6;
};

// Throws back every party unit in the 9 x 9 square around the target (not the centre), then calls nine units
// of entry 113 and guards the owner for a turn.
class QuakeSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuakeSummonAction, ActionScriptBase)
public:
    QuakeSummonAction() { chargeCost = 1; }
    static pravix::String* QuakeCastAnimation() { return pravix::Literal<"quake_cast">(); }
    static pravix::String* CastSound() { return pravix::Literal<"quake_summon">(); }
    static pravix::String* QuakeSound() { return pravix::Literal<"quake">(); }
    static pravix::String* ImpactPrefix() { return pravix::Literal<"quake_impact_">(); }
    static constexpr int32_t kHalfWidth = 4;
    static constexpr int32_t kSummons = 9;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
