#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class GridUnit;

// Fails when a round passes without a hit on a marked unit; the last round is judged at the reveal.
class HitMarkedEveryRoundRule : public ConditionRule
{
    PRAVIX_OBJECT(HitMarkedEveryRoundRule, ConditionRule)
public:
    HitMarkedEveryRoundRule() = default;
    static constexpr pravix::TextConstant<"HitMarkedEveryRound"> KindName{};
    void ReportHit(GridUnit* target);
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return StatusLine(GetText(), hitThisRound); }
    pravix::String* GetDescription() override { return GetText(); }

    PRAVIX_FIELD(lastRound, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(hitThisRound, pravix::kFieldPublic, bool) = true;
};
} // namespace Game
