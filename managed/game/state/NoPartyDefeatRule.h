#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Fails when any party unit falls; judged at the reveal.
class NoPartyDefeatRule : public ConditionRule
{
    PRAVIX_OBJECT(NoPartyDefeatRule, ConditionRule)
public:
    NoPartyDefeatRule() = default;
    static constexpr pravix::TextConstant<"NoPartyDefeat"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
