#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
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
} // namespace Game
