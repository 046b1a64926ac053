#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Fails once the hub's event flag is set; judged at the reveal.
class NoEventFlagRule : public ConditionRule
{
    PRAVIX_OBJECT(NoEventFlagRule, ConditionRule)
public:
    NoEventFlagRule() = default;
    static constexpr pravix::TextConstant<"NoEventFlag"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
