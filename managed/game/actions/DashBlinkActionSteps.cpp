#include "managed/game/actions/DashBlinkActionSteps.h"

#include <optional>

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
namespace DashBlinkActionSteps
{
using TessalyEngine::Vector3;

TessalyEngine::Coroutine* DashToTarget(ActionScriptBase* action)
{
    const Vector3 stand = SupportSteps::StandPoint(action->targetCell);
    return action->StartCoroutine(
        pravix::Ref<GridUnit>(action->owner)->MakeDashRoutine(0, stand.x, stand.y, stand.z, 1.0f).Get());
}
} // namespace DashBlinkActionSteps
} // namespace Game
