#include "managed/game/actions/WidePairSummonAction.h"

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

GAME_CLASS(WidePairSummonAction, Game::PairSummonAction) {}

namespace Game
{
pravix::Routine WidePairSummonAction::MakeActionRoutine(StrikeRecord*)
{
    return SummonBeside(-2, 3);
}
} // namespace Game
