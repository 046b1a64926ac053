#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class EffectDefeatRule : public ConditionRule
{
    PRAVIX_OBJECT(EffectDefeatRule, ConditionRule)
public:
    EffectDefeatRule() = default;
    static constexpr pravix::TextConstant<"EffectDefeat"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
