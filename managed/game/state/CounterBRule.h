#pragma once
#include <cstdint>

#include "managed/game/state/HubCountRule.h"

namespace Game
{
class CounterBRule : public HubCountRule<CounterBRule, &GameStateHub::counterB>
{
    PRAVIX_OBJECT_THROUGH(CounterBRule, ConditionRule, HubCountRule)
public:
    CounterBRule() = default;
    static constexpr pravix::TextConstant<"CounterB"> KindName{};

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
