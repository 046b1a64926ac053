#include "managed/game/actions/ReinforcementCallAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/CloseSummonAction.h"
#include "managed/game/actions/QuakeSummonListAction.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ReinforcementCallAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ReinforcementCallAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    AimAtFreeCell();
    co_yield Steps::WindUp(this, CloseSummonAction::CastAnimation(), StompSummonAction::SummonCastSound(), 0.4f, 0.22f,
                           15);
    for (int32_t n = 0; n < kAttempts; n++)
    {
        Steps::Sound(QuakeSummonListAction::SummonSound(), 0.35f, 1.0f, 0);
        if (StompSummonAction::CountMarkedMinions() > kMinionCap)
            continue;
        co_yield StartCoroutine(MakeSummonNearRoutine(StompSummonAction::kMinionIndex, false,
                                                      RollScatterPoint(-kSpread, kSpread + 1, -kSpread, kSpread + 1))
                                    .Get());
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
