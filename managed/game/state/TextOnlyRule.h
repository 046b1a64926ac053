#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Only shows its text; nothing completes it.
class TextOnlyRule : public ConditionRule
{
    PRAVIX_OBJECT(TextOnlyRule, ConditionRule)
public:
    TextOnlyRule() = default;
    static constexpr pravix::TextConstant<"TextOnly"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
