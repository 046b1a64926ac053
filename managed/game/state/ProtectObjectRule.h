#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Fails once the named board object is hurt; judged at the reveal.
class ProtectObjectRule : public ConditionRule
{
    PRAVIX_OBJECT(ProtectObjectRule, ConditionRule)
public:
    ProtectObjectRule() = default;
    static constexpr pravix::TextConstant<"ProtectObject"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
