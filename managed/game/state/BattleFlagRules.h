#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Fails once the hub's event flag is set; judged at the reveal.
class NoEventFlagRule : public ConditionRule
{
    PRAVIX_OBJECT(NoEventFlagRule, ConditionRule)
public:
    NoEventFlagRule() = default;
    static constexpr pravix::TextConstant<"NoEventFlag"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

// Met while the battle is the campaign's first stage.
class FirstStageRule : public ConditionRule
{
    PRAVIX_OBJECT(FirstStageRule, ConditionRule)
public:
    FirstStageRule() = default;
    static constexpr pravix::TextConstant<"FirstStage"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;
};

// Only shows its text; nothing completes it.
class TextOnlyRule : public ConditionRule
{
    PRAVIX_OBJECT(TextOnlyRule, ConditionRule)
public:
    TextOnlyRule() = default;
    static constexpr pravix::TextConstant<"TextOnly"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

class TextOnlyRuleB : public ConditionRule
{
    PRAVIX_OBJECT(TextOnlyRuleB, ConditionRule)
public:
    TextOnlyRuleB() = default;
    static constexpr pravix::TextConstant<"TextOnlyB"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
