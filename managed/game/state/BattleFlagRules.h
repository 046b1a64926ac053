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
    static pravix::String* KindName() { return pravix::Literal<"NoEventFlag">(); }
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
    static pravix::String* KindName() { return pravix::Literal<"FirstStage">(); }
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
    static pravix::String* KindName() { return pravix::Literal<"TextOnly">(); }
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

class TextOnlyRuleB : public ConditionRule
{
    PRAVIX_OBJECT(TextOnlyRuleB, ConditionRule)
public:
    TextOnlyRuleB() = default;
    static pravix::String* KindName() { return pravix::Literal<"TextOnlyB">(); }
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};
} // namespace Game
