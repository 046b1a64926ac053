#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Met once every active opposing unit is a marked one, also when none is left.
class OnlyMarkedLeftRule : public ConditionRule
{
    PRAVIX_OBJECT(OnlyMarkedLeftRule, ConditionRule)
public:
    OnlyMarkedLeftRule() = default;
    static constexpr pravix::TextConstant<"OnlyMarkedLeft"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
