#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class GridUnit;

// Fails when a round passes without a unit of the subject's kind hitting a marked unit; the last round is
// judged at the reveal.
class KindHitsMarkedEveryRoundRule : public ConditionRule
{
    PRAVIX_OBJECT(KindHitsMarkedEveryRoundRule, ConditionRule)
public:
    KindHitsMarkedEveryRoundRule() = default;
    static constexpr pravix::TextConstant<"KindHitsMarkedEveryRound"> KindName{};
    void ReportHit(GridUnit* unit, GridUnit* target);
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(lastRound, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(hitThisRound, pravix::kFieldPublic, bool) = true;
};
} // namespace Game
