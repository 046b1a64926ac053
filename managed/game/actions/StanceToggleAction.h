#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Gives the acting unit the defeat-reward stance on its first use and switches the stance's mode after.
class StanceToggleAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StanceToggleAction, ActionScriptBase)
public:
    StanceToggleAction() = default;

    // The lines before switching away from the heal mode and from the charge mode.
    static constexpr int32_t kLeaveHealReactionId = 128;
    static constexpr int32_t kLeaveChargeReactionId = 129;
    static constexpr pravix::TextConstant<"stance_toggle"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
