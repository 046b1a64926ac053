#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class GridUnit;

// Met once units of the subject's kind have hit a marked unit in target rounds; one hit counts a round.
class KindHitsMarkedRoundsRule : public ConditionRule
{
    PRAVIX_OBJECT(KindHitsMarkedRoundsRule, ConditionRule)
public:
    KindHitsMarkedRoundsRule() = default;
    static constexpr pravix::TextConstant<"KindHitsMarkedRounds"> KindName{};
    void ReportHit(GridUnit* unit, GridUnit* target);
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(lastRound, pravix::kFieldPublic, int32_t) = -1;
};

// Fails when a round passes without a unit of the subject's kind hitting a marked unit; the last round is
// judged at the reveal.
class KindHitsMarkedEveryRoundRule : public ConditionRule
{
    PRAVIX_OBJECT(KindHitsMarkedEveryRoundRule, ConditionRule)
public:
    KindHitsMarkedEveryRoundRule() = default;
    static constexpr pravix::TextConstant<"KindHitsMarkedEveryRound"> KindName{};
    void ReportHit(GridUnit* unit, GridUnit* target);
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(lastRound, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(hitThisRound, pravix::kFieldPublic, bool) = true;
};

// Fails when a round passes without a hit on a marked unit; the last round is judged at the reveal.
class HitMarkedEveryRoundRule : public ConditionRule
{
    PRAVIX_OBJECT(HitMarkedEveryRoundRule, ConditionRule)
public:
    HitMarkedEveryRoundRule() = default;
    static constexpr pravix::TextConstant<"HitMarkedEveryRound"> KindName{};
    void ReportHit(GridUnit* target);
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return StatusLine(GetText(), hitThisRound); }
    pravix::String* GetDescription() override { return GetText(); }

    PRAVIX_FIELD(lastRound, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(hitThisRound, pravix::kFieldPublic, bool) = true;
};

// Fails when a unit of the subject's name acts against a marked unit; judged at the reveal.
class KindNeverHitsMarkedRule : public ConditionRule
{
    PRAVIX_OBJECT(KindNeverHitsMarkedRule, ConditionRule)
public:
    KindNeverHitsMarkedRule() = default;
    static constexpr pravix::TextConstant<"KindNeverHitsMarked"> KindName{};
    void ReportHit(pravix::String* name);
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
