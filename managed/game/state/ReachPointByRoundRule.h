#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// As ReachPointRule within the round limit; the goal points skip it once it cannot be met.
class ReachPointByRoundRule : public ConditionRule
{
    PRAVIX_OBJECT(ReachPointByRoundRule, ConditionRule)
public:
    ReachPointByRoundRule() = default;
    static constexpr pravix::TextConstant<"ReachPointByRound"> KindName{};
    void Begin() override { achievable = true; }
    void Check() override;
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(limit, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
