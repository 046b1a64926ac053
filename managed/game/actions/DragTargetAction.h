#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Hooks the target and pulls it beside the owner; the stage's void flag is set for the rest of the battle.
class DragTargetAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DragTargetAction, ActionScriptBase)
public:
    DragTargetAction() = default;

    static constexpr int32_t kReactionId = 22;
    static constexpr int32_t kHookFrame = 11;
    static constexpr int32_t kPullFrame = 13;
    static constexpr pravix::TextConstant<"drag"> OwnAnimation{};
    static constexpr pravix::TextConstant<"drag"> OwnSound{};
    static constexpr pravix::TextConstant<"drag_hook"> PullEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
