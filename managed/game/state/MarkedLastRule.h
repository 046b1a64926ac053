#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Fails when the first marked unit falls while a non-marked opponent stands; met once only marked
// opponents stand.
class MarkedLastRule : public ConditionRule
{
    PRAVIX_OBJECT(MarkedLastRule, ConditionRule)
public:
    MarkedLastRule() = default;
    static constexpr pravix::TextConstant<"MarkedLast"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
