#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
class DefeatCountRule : public ConditionRule
{
    PRAVIX_OBJECT(DefeatCountRule, ConditionRule)
public:
    DefeatCountRule() = default;
    static constexpr pravix::TextConstant<"DefeatCount"> KindName{};
    void Check() override;
    void Finish() override;
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
