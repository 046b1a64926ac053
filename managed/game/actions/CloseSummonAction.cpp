#include "managed/game/actions/CloseSummonAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(CloseSummonAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine CloseSummonAction::MakeActionRoutine(StrikeRecord*)
{
    AimAtFreeCell();
    co_yield Steps::PlayToEnd(this, CastAnimation(), CastSound(), 0.45f, 0.44f);
    for (int32_t n = 0; n < summonCount; n++)
        co_yield StartCoroutine(MakeSummonNearRoutine(summonIndex, false, RollScatterPoint(-1, 2, -1, 2)).Get());
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace Game
