#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class ActionCountRule : public ConditionRule
{
    PRAVIX_OBJECT(ActionCountRule, ConditionRule)
public:
    ActionCountRule() = default;
    static constexpr pravix::TextConstant<"ActionCount"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
