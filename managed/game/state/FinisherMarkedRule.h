#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Goals met by the final blows of the joint attacks. The marked and last kinds of the large-group defeats
// are completed by the attacks themselves.

class FinisherMarkedRule : public ConditionRule
{
    PRAVIX_OBJECT(FinisherMarkedRule, ConditionRule)
public:
    FinisherMarkedRule() = default;
    static constexpr pravix::TextConstant<"FinisherMarked"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
