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
    static constexpr pravix::TextConstant<"cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"close_summon"> CastSound{};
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
    static constexpr pravix::TextConstant<"wide_summon"> CastSound{};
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
    static constexpr pravix::TextConstant<"horde_summon"> CastSound{};
    static constexpr pravix::TextConstant<"summon_arrival"> ArrivalSound{};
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
