#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Met by a defeat in the first two rounds.
class EarlyDefeatRule : public ConditionRule
{
    PRAVIX_OBJECT(EarlyDefeatRule, ConditionRule)
public:
    EarlyDefeatRule() = default;
    static constexpr pravix::TextConstant<"EarlyDefeat"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
