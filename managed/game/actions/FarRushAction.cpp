#include "managed/game/actions/FarRushAction.h"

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

GAME_CLASS(FarRushAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine FarRushAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    const Vector2 own(unit->cellX, unit->cellY);
    Vector2 best = own;
    float bestDistance = 0;
    for (int32_t i = 0; i < unit->targetCells->Count(); i++)
    {
        const Vector2 p = (*unit->targetCells)[i];
        const float d = GridBoard::DiagonalDistance(own, p);
        if (d > bestDistance)
        {
            best = p;
            bestDistance = d;
        }
    }
    targetCell = best;
    Steps::Turn(this);
    const std::optional<Vector2> landing = GridBoard::Instance()->NearestReachableCell(nullptr, targetCell, own);
    if (!landing)
    {
        SupportSteps::NoCellFor(this);
        co_return;
    }
    targetCell = *landing;
    co_yield StartCoroutine(MoverActionSteps::RushToTarget(this, 0.4f, 0.28f, effectTurns, effectValue).Get());
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace Game
