#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Goals judged from the hub's counters: the round, the defeats, the actions and the two counters.

// Met by target defeats within one round; a round is judged as the next begins, the last at the reveal.
class DefeatsInOneRoundRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatsInOneRoundRule, ConditionRule)
public:
    DefeatsInOneRoundRule() = default;
    static constexpr pravix::TextConstant<"DefeatsInOneRound"> KindName{};
    void Begin() override;
    void Check() override;
    void Finish() override;
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(lastRound, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(baseline, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
