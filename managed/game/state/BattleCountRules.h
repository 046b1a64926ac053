#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Goals judged from the hub's counters: the round, the defeats, the actions and the two counters.

// Met by target defeats within one round; a round is judged as the next begins, the last at the reveal.
class DefeatsInOneRoundRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatsInOneRoundRule, ConditionRule)
public:
    DefeatsInOneRoundRule() = default;
    static constexpr pravix::TextConstant<"DefeatsInOneRound"> KindName{};
    void Begin() override;
    void Check() override;
    void Finish() override;
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(lastRound, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(baseline, pravix::kFieldPublic, int32_t) = 0;
};

// Fails as a round past the limit begins; judged at the reveal.
class RoundLimitRule : public ConditionRule
{
    PRAVIX_OBJECT(RoundLimitRule, ConditionRule)
public:
    RoundLimitRule() = default;
    static constexpr pravix::TextConstant<"RoundLimit"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), limit); }

    PRAVIX_FIELD(limit, pravix::kFieldPublic, int32_t) = 0;
};

class DefeatCountRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatCountRule, ConditionRule)
public:
    DefeatCountRule() = default;
    static constexpr pravix::TextConstant<"DefeatCount"> KindName{};
    void Check() override;
    void Finish() override;
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};

// Met by a defeat in the first two rounds.
class EarlyDefeatRule : public ConditionRule
{
    PRAVIX_OBJECT(EarlyDefeatRule, ConditionRule)
public:
    EarlyDefeatRule() = default;
    static constexpr pravix::TextConstant<"EarlyDefeat"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetText(); }
    pravix::String* GetDescription() override { return GetText(); }
};

// Met by target defeats in the first two rounds.
class EarlyDefeatCountRule : public ConditionRule
{
    PRAVIX_OBJECT(EarlyDefeatCountRule, ConditionRule)
public:
    EarlyDefeatCountRule() = default;
    static constexpr pravix::TextConstant<"EarlyDefeatCount"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};

// Met by target defeats outside the campaign's first stage.
class DefeatCountNotFirstStageRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatCountNotFirstStageRule, ConditionRule)
public:
    DefeatCountNotFirstStageRule() = default;
    static constexpr pravix::TextConstant<"DefeatCountNotFirstStage"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};

class ActionCountRule : public ConditionRule
{
    PRAVIX_OBJECT(ActionCountRule, ConditionRule)
public:
    ActionCountRule() = default;
    static constexpr pravix::TextConstant<"ActionCount"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};

// Met only while the first counter equals the target: a jump past it does not count.
class CounterARule : public ConditionRule
{
    PRAVIX_OBJECT(CounterARule, ConditionRule)
public:
    CounterARule() = default;
    static constexpr pravix::TextConstant<"CounterA"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};

class CounterBRule : public ConditionRule
{
    PRAVIX_OBJECT(CounterBRule, ConditionRule)
public:
    CounterBRule() = default;
    static constexpr pravix::TextConstant<"CounterB"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
