#include "managed/game/actions/LineChargeSteps.h"

#include <string>

#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace LineChargeSteps
{
using TessalyEngine::Vector2;

TessalyEngine::Coroutine* WalkTo(ActionScriptBase* action, Vector2 stop)
{
    Steps::Note([&] { return "walk to " + Steps::Number(stop.x) + "," + Steps::Number(stop.y); });
    const TessalyEngine::Vector3 at = Steps::CellAt(stop)->GetStandPoint();
    return action->StartCoroutine(
        pravix::Ref<GridUnit>(action->owner)->MakeWalkRoutine(0, at.x, at.y, at.z, 2.0f).Get());
}
} // namespace LineChargeSteps
} // namespace Game
