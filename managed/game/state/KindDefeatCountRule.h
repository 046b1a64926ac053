#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/TypeDefeat.h"

namespace Game
{
// Met once units of the subject's name have defeated target opponents.
class KindDefeatCountRule : public ConditionRule
{
    PRAVIX_OBJECT(KindDefeatCountRule, ConditionRule)
public:
    KindDefeatCountRule() = default;
    static constexpr pravix::TextConstant<"KindDefeatCount"> KindName{};
    void ReportDefeat(pravix::String* name);
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
