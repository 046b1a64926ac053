#include "managed/game/actions/SummonPairAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(SummonPairAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SummonPairAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    for (int32_t i = 0; i < summonRepeats; i++)
    {
        co_yield Steps::WindUp(this, SummonPose(), SummonSound(), 0.36f, 0.44f, 5);
        co_yield StartCoroutine(MakeSummonNearRoutine(summonIndex, false, RollScatterPoint(-4, 5, -1, 2)).Get());
        co_yield Steps::WaitForEnd(this);
    }
}
} // namespace Game
