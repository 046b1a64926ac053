#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Goals that other code completes directly (the resolver, unit effects, the death blast): they only show
// their text.

class DefeatMarkedWithComponentRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatMarkedWithComponentRule, ConditionRule)
public:
    DefeatMarkedWithComponentRule() = default;
    static constexpr pravix::TextConstant<"DefeatMarkedWithComponent"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
