#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Goals that other code completes directly (the resolver, unit effects, the death blast): they only show
// their text.

class DefeatMarkedWithComponentRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatMarkedWithComponentRule, ConditionRule)
public:
    DefeatMarkedWithComponentRule() = default;
    static constexpr pravix::TextConstant<"DefeatMarkedWithComponent"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

class EffectDefeatRule : public ConditionRule
{
    PRAVIX_OBJECT(EffectDefeatRule, ConditionRule)
public:
    EffectDefeatRule() = default;
    static constexpr pravix::TextConstant<"EffectDefeat"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

class EffectDefeatMarkedRule : public ConditionRule
{
    PRAVIX_OBJECT(EffectDefeatMarkedRule, ConditionRule)
public:
    EffectDefeatMarkedRule() = default;
    static constexpr pravix::TextConstant<"EffectDefeatMarked"> KindName{};
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

// Its text names the first marked unit's type when the stage has marked units.
class EffectTriggerRule : public ConditionRule
{
    PRAVIX_OBJECT(EffectTriggerRule, ConditionRule)
public:
    EffectTriggerRule() = default;
    static constexpr pravix::TextConstant<"EffectTrigger"> KindName{};
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;
};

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
