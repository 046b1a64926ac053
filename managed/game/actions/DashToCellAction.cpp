#include "managed/game/actions/DashToCellAction.h"

#include <optional>

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/DashBlinkActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(DashToCellAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

pravix::Routine DashToCellAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    std::optional<Vector2> free = GridBoard::Instance()->NearestFreeCell(targetCell);
    if (!free)
    {
        SupportSteps::NoCellFor(this);
        co_return;
    }
    targetCell = *free;
    ActionSteps::Sound(DashSound(), 0.4f, 1.0f, 0.11f);
    ActionSteps::Animation(this, TakeOffAnimation(), false);
    co_yield ActionSteps::WaitForNamedFrame(this, TakeOffFrame());
    co_yield DashBlinkActionSteps::DashToTarget(this);
    ActionSteps::Animation(this, LandingAnimation(), true);
    SupportSteps::MoveOwner(this, targetCell);
    co_yield ActionSteps::WaitSeconds(0.5f);
}
} // namespace Game
