#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class ActionResolver;

// Fails when the unit named by the subject falls; found and kept as UnitHealthFloorRule's.
class KeepUnitAliveRule : public ConditionRule
{
    PRAVIX_OBJECT(KeepUnitAliveRule, ConditionRule)
public:
    KeepUnitAliveRule() = default;
    static constexpr pravix::TextConstant<"KeepUnitAlive"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(unitInfo, pravix::kFieldPublic, pravix::Ref<ActionResolver>);
};
} // namespace Game
