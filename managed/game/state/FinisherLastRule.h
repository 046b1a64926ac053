#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/TypeDefeat.h"

namespace Game
{
// Met by a final blow that leaves at most one opponent active.
class FinisherLastRule : public ConditionRule
{
    PRAVIX_OBJECT(FinisherLastRule, ConditionRule)
public:
    FinisherLastRule() = default;
    static constexpr pravix::TextConstant<"FinisherLast"> KindName{};
    void ReportDefeat();
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
