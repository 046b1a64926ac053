#include "managed/game/actions/DashBlinkActions.h"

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

GAME_CLASS(DashToCellAction, Game::ActionScriptBase) {}
GAME_CLASS(DashToFarthestCellAction, Game::ActionScriptBase) {}
GAME_CLASS(ThreatDashAction, Game::ActionScriptBase) {}
GAME_CLASS(ThreatBlinkAction, Game::ActionScriptBase) {}
GAME_CLASS(DragTargetAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

// The acting unit's leap to the stand point of its target cell, as a coroutine of the action.
TessalyEngine::Coroutine* DashToTarget(ActionScriptBase* action)
{
    const Vector3 stand = SupportSteps::StandPoint(action->targetCell);
    return action->StartCoroutine(
        pravix::Ref<GridUnit>(action->owner)->MakeDashRoutine(0, stand.x, stand.y, stand.z, 1.0f).Get());
}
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
    co_yield DashToTarget(this);
    ActionSteps::Animation(this, LandingAnimation(), true);
    SupportSteps::MoveOwner(this, targetCell);
    co_yield ActionSteps::WaitSeconds(0.5f);
}

pravix::Routine DashToFarthestCellAction::MakeActionRoutine(StrikeRecord*)
{
    targetCell = SupportSteps::FarthestTargetCell(this);
    ActionSteps::Sound(DashToCellAction::DashSound(), 0.4f, 1.0f, 0.18f);
    ActionSteps::Animation(this, DashAnimation(), false);
    co_yield DashToTarget(this);
    SupportSteps::MoveOwner(this, targetCell);
    ActionSteps::Animation(this, DashToCellAction::LandingAnimation(), true);
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<GridUnit>(owner)->moved = true;
    co_yield ActionSteps::WaitSeconds(0.4f);
}

pravix::Routine ThreatDashAction::MakeActionRoutine(StrikeRecord*)
{
    const ThreatPick pick = SupportSteps::PickThreat(this);
    if (!SupportSteps::AimAtThreat(this, pick) ||
        !SupportSteps::SettleOn(this, pick, GridBoard::Instance()->NearestFreeCell(targetCell)))
        co_return;
    ActionSteps::Sound(DashToCellAction::DashSound(), 0.4f, 1.0f, 0.18f);
    ActionSteps::Animation(this, DashToFarthestCellAction::DashAnimation(), false);
    co_yield DashToTarget(this);
    ActionSteps::Animation(this, DashToCellAction::LandingAnimation(), true);
    SupportSteps::MoveOwner(this, targetCell);
    co_yield ActionSteps::WaitForEnd(this);
    pravix::Ref<GridUnit>(owner)->moved = true;
    SupportSteps::DropThreat(pick);
    co_yield ActionSteps::WaitSeconds(0.4f);
}

pravix::Routine ThreatBlinkAction::MakeActionRoutine(StrikeRecord*)
{
    return SupportSteps::MakeThreatRelocationRoutine(this, {.unscoredPickGoesBack = true,
                                                            .vanishAnimation = VanishAnimation(),
                                                            .vanishSound = VanishSound(),
                                                            .vanishSoundDelay = 0.43f,
                                                            .arrivalPause = 0,
                                                            .arrivalSound = ArrivalSound(),
                                                            .arrivalSoundDelay = 0.2f,
                                                            .arrivalAnimation = ArrivalAnimation()});
}

pravix::Routine DragTargetAction::MakeActionRoutine(StrikeRecord*)
{
    ActionSteps::Turn(this);
    co_yield ActionSteps::SpokenReaction(this, kReactionId);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::Animation(this, OwnAnimation(), true);
    ActionSteps::Sound(OwnSound(), 0.49f, 1.0f, 0);
    co_yield ActionSteps::WaitForFrame(this, kHookFrame);
    pravix::Ref<GridUnit> pulled = target->GetComponent<GridUnit>();
    TessalyEngine::Transform* at = target->GetTransform();
    const Vector3 position = at->GetPosition();
    EffectSpawner::Instance()->SpawnSpriteEffect(PullEffect(), ActionResolver::GetUnitDepth(pulled) - 1, at, false,
                                                 ActionSteps::kFramesPerSecond, KitePivot::kCenter, nullptr, position.x,
                                                 position.y + 0.02f, 0, 0, true);
    co_yield ActionSteps::WaitForFrame(this, kPullFrame);
    co_yield StartCoroutine(MakePullRoutine(pulled).Get());
    GameStateHub::Instance()->eventFlag = true;
}
} // namespace Game
