#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class CounterBRule : public ConditionRule
{
    PRAVIX_OBJECT(CounterBRule, ConditionRule)
public:
    CounterBRule() = default;
    static constexpr pravix::TextConstant<"CounterB"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
