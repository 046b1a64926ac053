#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Met only while the first counter equals the target: a jump past it does not count.
class CounterARule : public ConditionRule
{
    PRAVIX_OBJECT(CounterARule, ConditionRule)
public:
    CounterARule() = default;
    static constexpr pravix::TextConstant<"CounterA"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
