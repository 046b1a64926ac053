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
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
namespace DashAreaActionSteps
{
using TessalyEngine::Vector2;

TessalyEngine::Coroutine* DashWalkLine(ActionScriptBase* action, float speed, LineScan& scan)
{
    pravix::Ref<GridUnit> unit = action->owner;
    scan = LineScan::Run(unit->GetGroup(), Steps::CellOf(unit), action->targetCell);
    Steps::Note([&] { return "walk to " + Steps::Number(scan.stop.x) + "," + Steps::Number(scan.stop.y); });
    const TessalyEngine::Vector3 at = Steps::CellAt(scan.stop)->GetStandPoint();
    return action->StartCoroutine(unit->MakeWalkRoutine(0, at.x, at.y, at.z, speed).Get());
}
} // namespace DashAreaActionSteps
} // namespace Game
