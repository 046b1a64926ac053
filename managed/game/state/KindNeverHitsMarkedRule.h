#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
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
