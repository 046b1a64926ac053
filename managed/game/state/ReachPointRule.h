#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Completed by the board's goal points when a unit of their group stands beside one; the subject is only
// shown.
class ReachPointRule : public ConditionRule
{
    PRAVIX_OBJECT(ReachPointRule, ConditionRule)
public:
    ReachPointRule() = default;
    static constexpr pravix::TextConstant<"ReachPoint"> KindName{};
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
