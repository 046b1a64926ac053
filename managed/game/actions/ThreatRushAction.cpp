#include "managed/game/actions/ThreatRushAction.h"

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

GAME_CLASS(ThreatRushAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

// The threat a rush raised goes back whichever way the rush ends.
struct RushThreatRestore
{
    ThreatPick pick;
    ~RushThreatRestore()
    {
        if (TessalyEngine::Object::IsAlive(pick.ai))
            SupportSteps::DropThreat(pick);
    }
};

pravix::Routine ThreatRushAction::MakeActionRoutine(StrikeRecord*)
{
    RushThreatRestore raised{SupportSteps::PickThreat(this)};
    if (!raised.pick.top)
        co_return;
    targetCell = *raised.pick.top;
    Steps::Turn(this);
    pravix::Ref<GridUnit> unit = owner;
    const std::optional<Vector2> landing =
        GridBoard::Instance()->NearestReachableCell(nullptr, targetCell, Vector2(unit->cellX, unit->cellY));
    if (!landing)
    {
        SupportSteps::NoCellFor(this);
        co_return;
    }
    targetCell = *landing;
    co_yield StartCoroutine(MoverActionSteps::RushToTarget(this, 0.3f, 0.2f, effectTurns, effectValue).Get());
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace Game
