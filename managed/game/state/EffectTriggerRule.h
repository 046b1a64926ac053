#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Its text names the first marked unit's type when the stage has marked units.
class EffectTriggerRule : public ConditionRule
{
    PRAVIX_OBJECT(EffectTriggerRule, ConditionRule)
public:
    EffectTriggerRule() = default;
    static constexpr pravix::TextConstant<"EffectTrigger"> KindName{};
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;
};
} // namespace Game
