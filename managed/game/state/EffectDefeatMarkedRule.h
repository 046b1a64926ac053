#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class EffectDefeatMarkedRule : public ConditionRule
{
    PRAVIX_OBJECT(EffectDefeatMarkedRule, ConditionRule)
public:
    EffectDefeatMarkedRule() = default;
    static constexpr pravix::TextConstant<"EffectDefeatMarked"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
