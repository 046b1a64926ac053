#include "managed/game/actions/ScatterSummonAction.h"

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

GAME_CLASS(ScatterSummonAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ScatterSummonAction::MakeActionRoutine(StrikeRecord*)
{
    AimAtFreeCell();
    for (int32_t n = 0; n < kSummons; n++)
    {
        Steps::Animation(this, StrikeNames::SpellAnimation(), true);
        Steps::Sound(CastSound(), 0.6f, 1.0f, 0);
        co_yield StartCoroutine(MakeSummonNearRoutine(summonIndex, false, RollScatterPoint(-1, 2, -1, 2)).Get());
    }
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
