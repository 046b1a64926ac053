#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Fails as soon as a party unit's health drops below the percentage; judged at the reveal.
class PartyHealthFloorRule : public ConditionRule
{
    PRAVIX_OBJECT(PartyHealthFloorRule, ConditionRule)
public:
    PartyHealthFloorRule() = default;
    static constexpr pravix::TextConstant<"PartyHealthFloor"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(percent, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
