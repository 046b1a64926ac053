#pragma once
#include <cstdint>

#include "managed/game/state/HubCountRule.h"

namespace Game
{
class ActionCountRule : public HubCountRule<ActionCountRule, &GameStateHub::actionCount>
{
    PRAVIX_OBJECT_THROUGH(ActionCountRule, ConditionRule, HubCountRule)
public:
    ActionCountRule() = default;
    static constexpr pravix::TextConstant<"ActionCount"> KindName{};

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
