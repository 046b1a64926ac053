#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class ActionResolver;

// Fails when the unit named by the subject (object or member name) drops below the percentage. The unit
// is found once and kept; its health is watched from the next frame.
class UnitHealthFloorRule : public ConditionRule
{
    PRAVIX_OBJECT(UnitHealthFloorRule, ConditionRule)
public:
    UnitHealthFloorRule() = default;
    static constexpr pravix::TextConstant<"UnitHealthFloor"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(percent, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(unitInfo, pravix::kFieldPublic, pravix::Ref<ActionResolver>);
};
} // namespace Game
