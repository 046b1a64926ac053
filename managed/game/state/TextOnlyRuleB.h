#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class TextOnlyRuleB : public ConditionRule
{
    PRAVIX_OBJECT(TextOnlyRuleB, ConditionRule)
public:
    TextOnlyRuleB() = default;
    static constexpr pravix::TextConstant<"TextOnlyB"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
