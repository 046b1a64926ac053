#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Hooks the target and pulls it beside the owner.
class PullTargetAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PullTargetAction, ActionScriptBase)
public:
    PullTargetAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"hook_pull"> PullSound{};
    static constexpr pravix::TextConstant<"hook"> HookEffect{};
    static constexpr pravix::TextConstant<"06"> HookThrownFrame{};
    static constexpr pravix::TextConstant<"10"> HookCaughtFrame{};
    static constexpr int32_t kReactionId = 63;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
