#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Fails as a round past the limit begins; judged at the reveal.
class RoundLimitRule : public ConditionRule
{
    PRAVIX_OBJECT(RoundLimitRule, ConditionRule)
public:
    RoundLimitRule() = default;
    static constexpr pravix::TextConstant<"RoundLimit"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), limit); }

    PRAVIX_FIELD(limit, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
