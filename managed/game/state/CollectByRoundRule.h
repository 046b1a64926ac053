#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Met when the collectible of exactly the subject's name is taken, even past the round limit.
class CollectByRoundRule : public ConditionRule
{
    PRAVIX_OBJECT(CollectByRoundRule, ConditionRule)
public:
    CollectByRoundRule() = default;

    static constexpr pravix::TextConstant<"CollectByRound"> KindName{};

    void ReportCollected(pravix::String* name);
    void Check() override;
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(limit, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
