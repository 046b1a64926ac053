#include "managed/game/actions/FormationSummonActionSteps.h"

#include <cmath>

#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SummonBlinkAction.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
namespace FormationSummonActionSteps
{
using TessalyEngine::Vector2;

pravix::Array<int32_t>* FormationKinds()
{
    return pravix::Array<int32_t>::From({23, 39, 42, 45});
}

bool IsFreeCell(Vector2 point)
{
    pravix::Ref<GridCell> cell;
    return GridBoard::Instance()->cells->TryGetValue(point, cell) && cell->kind == GridCell::kFree;
}

Vector2 FarthestTargetCell(GridUnit* unit)
{
    Vector2 best(unit->cellX, unit->cellY);
    float bestDistance = 0;
    for (int32_t i = 0; i < unit->targetCells->Count(); i++)
    {
        const Vector2 marked = (*unit->targetCells)[i];
        const float d = GridBoard::DiagonalDistance(Vector2(unit->cellX, unit->cellY), marked);
        if (d > bestDistance)
        {
            best = marked;
            bestDistance = d;
        }
    }
    return GridBoard::Instance()->NearestFreeCell(best).value_or(best);
}

pravix::Routine ComputerBlink(ActionScriptBase* action, float leadVolume, bool farthest)
{
    pravix::Ref<GridUnit> unit = action->owner;
    Steps::Animation(action, StrikeNames::AttackAnimation(), false);
    Steps::Sound(SummonBlinkAction::LeadSound(), leadVolume, 1.0f, 0.11f);
    Steps::Sound(SummonBlinkAction::BlinkSound(), 0.7f, 1.0f, 0.43f);
    co_yield Steps::WaitForEnd(action);
    if (farthest)
        action->targetCell = FarthestTargetCell(unit);
    const bool own = action->targetCell.x == unit->cellX && action->targetCell.y == unit->cellY;
    if (!own && !IsFreeCell(action->targetCell))
        action->targetCell = Vector2(unit->cellX, unit->cellY);
    co_yield SupportSteps::MakeReappearRoutine(action, unit, action->targetCell);
    co_yield Steps::WaitSeconds(0.1f);
    Steps::Sound(SummonBlinkAction::ArrivalSound(), leadVolume, 1.0f, 0);
    Steps::Animation(action, SummonBlinkAction::ArrivalAnimation(), true);
    co_yield Steps::WaitForEnd(action);
    unit->acted = true;
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace FormationSummonActionSteps
} // namespace Game
