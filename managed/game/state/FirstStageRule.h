#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Met while the battle is the campaign's first stage.
class FirstStageRule : public ConditionRule
{
    PRAVIX_OBJECT(FirstStageRule, ConditionRule)
public:
    FirstStageRule() = default;
    static constexpr pravix::TextConstant<"FirstStage"> KindName{};
    void Check() override;
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;
};
} // namespace Game
