#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Fails when the first marked unit is hurt while a non-marked opponent stands; met once only marked
// opponents stand.
class SpareMarkedRule : public ConditionRule
{
    PRAVIX_OBJECT(SpareMarkedRule, ConditionRule)
public:
    SpareMarkedRule() = default;
    static constexpr pravix::TextConstant<"SpareMarked"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
