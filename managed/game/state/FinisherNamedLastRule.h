#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/TypeDefeat.h"

namespace Game
{
// Met by a final blow on the board object of the subject's name when it is the stage's last listed
// object; fails once the stage lists none.
class FinisherNamedLastRule : public ConditionRule
{
    PRAVIX_OBJECT(FinisherNamedLastRule, ConditionRule)
public:
    FinisherNamedLastRule() = default;
    static constexpr pravix::TextConstant<"FinisherNamedLast"> KindName{};
    void ReportDefeat(pravix::String* name);
    void Check() override;
    pravix::String* GetProgressText() override { return GetDescription(); }
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(subject, pravix::kFieldPublic, pravix::Ref<pravix::String>);

private:
    // The current entry's board-object names of the stage being played.
    static int32_t CountStageNames();
};
} // namespace Game
