#include "managed/game/actions/DashAreaActionSteps.h"

#include <string>

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/LineScan.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
namespace DashAreaActionSteps
{
using Steps = ActionSteps;
using TessalyEngine::Vector2;

GridCell* DashBoardCell(Vector2 key)
{
    pravix::Ref<GridCell> cell;
    return GridBoard::Instance()->cells->TryGetValue(key, cell) ? cell.Get() : nullptr;
}

Vector2 DashCellOf(GridUnit* unit)
{
    return Vector2(unit->cellX, unit->cellY);
}

TessalyEngine::Coroutine* DashWalkLine(ActionScriptBase* action, float speed, LineScan& scan)
{
    pravix::Ref<GridUnit> unit = action->owner;
    scan = LineScan::Run(unit->GetGroup(), DashCellOf(unit), action->targetCell);
    Steps::Note([&] { return "walk to " + Steps::Number(scan.stop.x) + "," + Steps::Number(scan.stop.y); });
    const TessalyEngine::Vector3 at = DashBoardCell(scan.stop)->GetStandPoint();
    return action->StartCoroutine(unit->MakeWalkRoutine(0, at.x, at.y, at.z, speed).Get());
}
} // namespace DashAreaActionSteps
} // namespace Game
