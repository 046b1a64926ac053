#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/actions/StompSummonAction.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Two attempts over a wide area, each calling a minion while at most two stand on the board.
class ReinforcementCallAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ReinforcementCallAction, ActionScriptBase)
public:
    ReinforcementCallAction() { chargeCost = 1; }
    static constexpr int32_t kReactionId = 78;
    static constexpr int32_t kAttempts = 2;
    static constexpr int32_t kMinionCap = 2;
    static constexpr int32_t kSpread = 15;
    static bool IsMarkedMinion(GridUnit* unit) { return StompSummonAction::IsMarkedMinion(unit); }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
