#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class GridUnit;

// Met once units of the subject's kind have hit a marked unit in target rounds; one hit counts a round.
class KindHitsMarkedRoundsRule : public ConditionRule
{
    PRAVIX_OBJECT(KindHitsMarkedRoundsRule, ConditionRule)
public:
    KindHitsMarkedRoundsRule() = default;
    static constexpr pravix::TextConstant<"KindHitsMarkedRounds"> KindName{};
    void ReportHit(GridUnit* unit, GridUnit* target);
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(lastRound, pravix::kFieldPublic, int32_t) = -1;
};
} // namespace Game
