#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Met when the first marked unit is hurt in round 1.
class FirstRoundDamageRule : public ConditionRule
{
    PRAVIX_OBJECT(FirstRoundDamageRule, ConditionRule)
public:
    FirstRoundDamageRule() = default;
    static constexpr pravix::TextConstant<"FirstRoundDamage"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
