#include "managed/game/actions/DashToFarthestCellAction.h"

#include <optional>

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/DashBlinkActionSteps.h"
#include "managed/game/actions/DashToCellAction.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(DashToFarthestCellAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine DashToFarthestCellAction::MakeActionRoutine(StrikeRecord*)
{
    targetCell = SupportSteps::FarthestTargetCell(this);
    ActionSteps::Sound(DashToCellAction::DashSound(), 0.4f, 1.0f, 0.18f);
    ActionSteps::Animation(this, DashAnimation(), false);
    co_yield DashBlinkActionSteps::DashToTarget(this);
    SupportSteps::MoveOwner(this, targetCell);
    ActionSteps::Animation(this, DashToCellAction::LandingAnimation(), true);
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<GridUnit>(owner)->moved = true;
    co_yield ActionSteps::WaitSeconds(0.4f);
}
} // namespace Game
