#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Met once the roster's action of the subject's object name was used target times.
class ActionUseCountRule : public ConditionRule
{
    PRAVIX_OBJECT(ActionUseCountRule, ConditionRule)
public:
    ActionUseCountRule() = default;
    static constexpr pravix::TextConstant<"ActionUseCount"> KindName{};
    // Looks up the action's display name on the roster.
    void Begin() override;
    void ReportUse(pravix::String* name);
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(actionName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
