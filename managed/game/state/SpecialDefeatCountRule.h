#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/TypeDefeat.h"

namespace Game
{
// Met once target defeats came from actions of a special payload kind.
class SpecialDefeatCountRule : public ConditionRule
{
    PRAVIX_OBJECT(SpecialDefeatCountRule, ConditionRule)
public:
    SpecialDefeatCountRule() = default;
    static constexpr pravix::TextConstant<"SpecialDefeatCount"> KindName{};
    void ReportDefeat();
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), target); }

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
