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

// Met once the roster's action of the subject's object name was used target times.
class ActionUseCountRule : public ConditionRule
{
    PRAVIX_OBJECT(ActionUseCountRule, ConditionRule)
public:
    ActionUseCountRule() = default;
    static constexpr pravix::TextConstant<"ActionUseCount"> KindName{};
    // Looks up the action's display name on the roster.
    void Begin() override;
    void ReportUse(pravix::String* name);
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(actionName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
