#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class JointFinishMarkedRule : public ConditionRule
{
    PRAVIX_OBJECT(JointFinishMarkedRule, ConditionRule)
public:
    JointFinishMarkedRule() = default;
    static constexpr pravix::TextConstant<"JointFinishMarked"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
