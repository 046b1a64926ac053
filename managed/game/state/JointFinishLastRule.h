#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class JointFinishLastRule : public ConditionRule
{
    PRAVIX_OBJECT(JointFinishLastRule, ConditionRule)
public:
    JointFinishLastRule() = default;
    static constexpr pravix::TextConstant<"JointFinishLast"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
