#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Met once the heals the resolver reports add up to the target.
class HealTotalRule : public ConditionRule
{
    PRAVIX_OBJECT(HealTotalRule, ConditionRule)
public:
    HealTotalRule() = default;
    static constexpr pravix::TextConstant<"HealTotal"> KindName{};
    // A heal's amount is negative; its size counts.
    void ReportHeal(int32_t amount);
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(total, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
