#include "managed/game/actions/ThreatDashAction.h"

#include <optional>

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/DashBlinkActionSteps.h"
#include "managed/game/actions/DashToCellAction.h"
#include "managed/game/actions/DashToFarthestCellAction.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(ThreatDashAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine ThreatDashAction::MakeActionRoutine(StrikeRecord*)
{
    const ThreatPick pick = SupportSteps::PickThreat(this);
    if (!SupportSteps::AimAtThreat(this, pick) ||
        !SupportSteps::SettleOn(this, pick, GridBoard::Instance()->NearestFreeCell(targetCell)))
        co_return;
    ActionSteps::Sound(DashToCellAction::DashSound(), 0.4f, 1.0f, 0.18f);
    ActionSteps::Animation(this, DashToFarthestCellAction::DashAnimation(), false);
    co_yield DashBlinkActionSteps::DashToTarget(this);
    ActionSteps::Animation(this, DashToCellAction::LandingAnimation(), true);
    SupportSteps::MoveOwner(this, targetCell);
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<GridUnit>(owner)->moved = true;
    SupportSteps::DropThreat(pick);
    co_yield ActionSteps::WaitSeconds(0.4f);
}
} // namespace Game
