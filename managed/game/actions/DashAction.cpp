#include "managed/game/actions/DashAction.h"

#include <optional>

#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/MoverActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(DashAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine DashAction::MakeActionRoutine(StrikeRecord*)
{
    const std::optional<Vector2> free = GridBoard::Instance()->NearestFreeCell(targetCell);
    if (!free)
    {
        SupportSteps::NoCellFor(this);
        co_return;
    }
    targetCell = *free;
    co_yield StartCoroutine(MoverActionSteps::LeapToTarget(this).Get());
}
} // namespace Game
