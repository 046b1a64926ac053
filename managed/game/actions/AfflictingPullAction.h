#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Hooks the target, pulls it beside the owner and afflicts it for a turn.
class AfflictingPullAction : public ActionScriptBase
{
    PRAVIX_OBJECT(AfflictingPullAction, ActionScriptBase)
public:
    AfflictingPullAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"afflicting_pull"> OwnSound{};
    static constexpr int32_t kReactionId = 86;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
