#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"

namespace Game
{
// Met once the board has given up `target` collectibles whose names contain the subject, in any case.
class CollectCountRule : public ConditionRule
{
    PRAVIX_OBJECT(CollectCountRule, ConditionRule)
public:
    CollectCountRule() = default;

    static constexpr pravix::TextConstant<"CollectCount"> KindName{};

    void ReportCollected(pravix::String* name);
    // The count is shown as it stands, past the target too.
    pravix::String* GetProgressText() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(target, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;

private:
    pravix::String* CollectibleName();
};
} // namespace Game
