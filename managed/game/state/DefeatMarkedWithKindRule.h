#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/TypeDefeat.h"

namespace Game
{
// Goals met by the defeats the action resolver reports.

// Met when a unit of the subject's name defeats a marked unit.
class DefeatMarkedWithKindRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatMarkedWithKindRule, ConditionRule)
public:
    DefeatMarkedWithKindRule() = default;
    static constexpr pravix::TextConstant<"DefeatMarkedWithKind"> KindName{};
    void ReportDefeat(pravix::String* name);
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
