#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Met by target defeats in the first two rounds.
class EarlyDefeatCountRule : public ConditionRule
{
    PRAVIX_OBJECT(EarlyDefeatCountRule, ConditionRule)
public:
    EarlyDefeatCountRule() = default;
    static constexpr pravix::TextConstant<"EarlyDefeatCount"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
