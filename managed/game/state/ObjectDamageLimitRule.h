#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Fails once the named board object has taken the limit in damage; judged at the reveal.
class ObjectDamageLimitRule : public ConditionRule
{
    PRAVIX_OBJECT(ObjectDamageLimitRule, ConditionRule)
public:
    ObjectDamageLimitRule() = default;
    static constexpr pravix::TextConstant<"ObjectDamageLimit"> KindName{};
    void Check() override;
    void Finish() override { Judge(); }
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(limit, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(damage, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
