#include "managed/game/actions/RepositionAction.h"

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

GAME_CLASS(RepositionAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine RepositionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    unit->moved = false;
    unit->done = false;
    unit->ShowMoveCells();
    const std::optional<Vector2> cell =
        GridBoard::Instance()->NearestReachableCell(nullptr, targetCell, Vector2(unit->cellX, unit->cellY));
    if (cell)
        co_yield StartCoroutine(unit->MakeMoveToCellRoutine(cell->x, cell->y).Get());
    else
        SupportSteps::NoCellFor(this);
    unit->moved = true;
    unit->done = true;
    unit->ClearMoveCells();
}
} // namespace Game
