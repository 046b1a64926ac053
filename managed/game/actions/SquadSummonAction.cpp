#include "managed/game/actions/SquadSummonAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(SquadSummonAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SquadSummonAction::SummonSquad(int32_t (*pickKind)(SquadSummonAction*))
{
    AimAtFreeCell();
    for (int32_t n = 0; n < summonTotal; n++)
    {
        const TessalyEngine::Vector2 point = RollScatterPoint(-1, 2, -1, 2);
        co_yield StartCoroutine(MakeSummonNearRoutine(pickKind(this), false, point).Get());
        co_yield Steps::WaitSeconds(0.3f);
    }
    co_yield Steps::WaitSeconds(0.4f);
}

pravix::Routine SquadSummonAction::MakeActionRoutine(StrikeRecord*)
{
    return SummonSquad([](SquadSummonAction* squad) { return squad->summonKind; });
}
} // namespace Game
