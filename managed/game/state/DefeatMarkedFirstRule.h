#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Fails when the first marked unit stands as the last opponent; met once it is down.
class DefeatMarkedFirstRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatMarkedFirstRule, ConditionRule)
public:
    DefeatMarkedFirstRule() = default;
    static constexpr pravix::TextConstant<"DefeatMarkedFirst"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
