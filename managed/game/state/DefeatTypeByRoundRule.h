#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Met when the opposing units of the type, once some stood, are all down within the round limit.
class DefeatTypeByRoundRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatTypeByRoundRule, ConditionRule)
public:
    DefeatTypeByRoundRule() = default;
    static constexpr pravix::TextConstant<"DefeatTypeByRound"> KindName{};
    void Begin() override;
    void Check() override;
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(typeId, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(roundLimit, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(current, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(peak, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
