#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class AreaEffectRule : public ConditionRule
{
    PRAVIX_OBJECT(AreaEffectRule, ConditionRule)
public:
    AreaEffectRule() = default;
    static constexpr pravix::TextConstant<"AreaEffect"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
