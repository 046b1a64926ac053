#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/TypeDefeat.h"

namespace Game
{
// Met once target opponents of the type are defeated by the party.
class DefeatTypeCountRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatTypeCountRule, ConditionRule)
public:
    DefeatTypeCountRule() = default;
    static constexpr pravix::TextConstant<"DefeatTypeCount"> KindName{};
    void Begin() override;
    void ReportDefeat(int32_t defeatedType);
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(typeId, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;

private:
    pravix::String* TypeDisplayName();
};
} // namespace Game
