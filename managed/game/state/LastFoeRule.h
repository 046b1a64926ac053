#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Met when at most one opponent is active in a stage with marked units.
class LastFoeRule : public ConditionRule
{
    PRAVIX_OBJECT(LastFoeRule, ConditionRule)
public:
    LastFoeRule() = default;
    static constexpr pravix::TextConstant<"LastFoe"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
