#pragma once
#include <cstdint>

#include "managed/game/state/HubCountRule.h"

namespace Game
{
class DefeatCountRule : public HubCountRule<DefeatCountRule, &GameStateHub::defeatCount>
{
    PRAVIX_OBJECT_THROUGH(DefeatCountRule, ConditionRule, HubCountRule)
public:
    DefeatCountRule() = default;
    static constexpr pravix::TextConstant<"DefeatCount"> KindName{};
    void Finish() override;

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
