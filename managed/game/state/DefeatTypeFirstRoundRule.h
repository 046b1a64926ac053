#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/DefeatTypeRule.h"

namespace Game
{
// As DefeatTypeRule, within the first round.
class DefeatTypeFirstRoundRule : public DefeatTypeRule
{
    PRAVIX_OBJECT(DefeatTypeFirstRoundRule, DefeatTypeRule)
public:
    DefeatTypeFirstRoundRule() = default;
    static constexpr pravix::TextConstant<"DefeatTypeFirstRound"> KindName{};
    void Check() override;
};
} // namespace Game
