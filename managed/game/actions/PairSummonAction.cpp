#include "managed/game/actions/PairSummonAction.h"

#include <optional>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(PairSummonAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine PairSummonAction::SummonBeside(int32_t xLow, int32_t xHigh)
{
    AimAtFreeCell();
    co_yield Steps::PlayToEnd(this, StrikeNames::SpellAnimation(), CastSound(), 0.5f, 0.18f);
    for (int32_t n = 0; n < summonCount; n++)
        co_yield StartCoroutine(MakeSummonNearRoutine(summonIndex, false, RollScatterPoint(xLow, xHigh, -1, 2)).Get());
    co_yield Steps::WaitSeconds(0.4f);
}

pravix::Routine PairSummonAction::MakeActionRoutine(StrikeRecord*)
{
    return SummonBeside(-1, 1);
}
} // namespace Game
