#include "managed/game/actions/MoverActions.h"

#include <optional>
#include <string>

#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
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
GAME_CLASS(ChargeDashAction, Game::ActionScriptBase) {}
GAME_CLASS(PullAction, Game::ActionScriptBase) {}
GAME_CLASS(ThreatRushAction, Game::ActionScriptBase) {}
GAME_CLASS(FarRushAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

// The owner's leap onto its target cell: the dash held while it flies, then the landing there.
pravix::Routine LeapToTarget(ActionScriptBase* action)
{
    Steps::Sound(DashAction::DashSound(), 0.4f, 1.0f, 0.11f);
    Steps::Animation(action, DashAction::DashAnimation(), false);
    const Vector3 stand = SupportSteps::StandPoint(action->targetCell);
    co_yield action->StartCoroutine(
        pravix::Ref<GridUnit>(action->owner)->MakeDashRoutine(0, stand.x, stand.y, stand.z, 1.0f).Get());
    Steps::Animation(action, DashAction::LandingAnimation(), true);
    SupportSteps::MoveOwner(action, action->targetCell);
    co_yield Steps::WaitForEnd(action);
    co_yield Steps::WaitSeconds(0.5f);
}

// The pull's frames over the unit where it stands.
void PullFrames(GridUnit* pulledArgument)
{
    pravix::Ref<GridUnit> pulled = pulledArgument;
    TessalyEngine::Transform* at = pulled->GetTransform();
    const Vector3 position = at->GetPosition();
    EffectSpawner::Instance()->SpawnFrameSequence(
        PullAction::PullEffect(), PullAction::kPullFrames, pulled->view->GetTopDepth() + 3, at->GetParent(), false,
        Steps::kFramesPerSecond, KitePivot::kCenter, position.x, position.y + 0.02f, 0, 0);
}

// The rush from the owner's cell to its target cell (already the landing cell): the run with its looping
// sound, stopped whatever ends the routine, the landing, and the rush effect on the party units around.
pravix::Routine RushToTarget(ActionScriptBase* action, float rushVolume, float loopVolume, int32_t turns, int32_t value)
{
    pravix::Ref<GridUnit> unit = action->owner;
    if (CameraController* camera = CameraController::Instance())
        camera->SetModeAndIndex(1, GameStateHub::Instance()->activeIndex);
    Steps::Animation(action, ThreatRushAction::RushAnimation(), false);
    Steps::Sound(ThreatRushAction::RushSound(), rushVolume, 1.0f, 0.1f);
    co_yield Steps::WaitForEnd(action);
    Steps::LoopingAnimation(action, ThreatRushAction::JumpAnimation(), false);
    Steps::LoopingSoundGuard loop;
    loop.source = Steps::LoopingSound(ThreatRushAction::RushLoopSound(), loopVolume, 0, false);
    const Vector3 stand = SupportSteps::StandPoint(action->targetCell);
    co_yield action->StartCoroutine(unit->MakeWalkRoutine(0, stand.x, stand.y, stand.z, 1.0f).Get());
    SupportSteps::MoveOwner(action, action->targetCell);
    loop.Stop();
    Steps::Animation(action, ThreatRushAction::RushLandingAnimation(), true);
    Steps::Sound(ThreatRushAction::RushSound(), rushVolume, 1.0f, 0.1f);
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> around =
        GameStateHub::Instance()->FindUnitsInSquare(0, 1, action->targetCell.x, action->targetCell.y);
    for (int32_t i = 0; i < around->Count(); i++)
    {
        auto* effect = AttachTimedEffect<RushEffect>("RushEffect", true, (*around)[i], unit->GetGroup(), turns);
        pravix::Ref<RushEffect>(effect)->movePenalty = value;
    }
    co_yield Steps::WaitSeconds(0.4f);
    co_yield Steps::WaitForEnd(action);
    unit->moved = true;
}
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

pravix::Routine DashAction::MakeActionRoutine(StrikeRecord*)
{
    const std::optional<Vector2> free = GridBoard::Instance()->NearestFreeCell(targetCell);
    if (!free)
    {
        SupportSteps::NoCellFor(this);
        co_return;
    }
    targetCell = *free;
    co_yield StartCoroutine(LeapToTarget(this).Get());
}

pravix::Routine ChargeDashAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 153);
    co_yield StartCoroutine(LeapToTarget(this).Get());
}

pravix::Routine PullAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Turn(this);
    pravix::Ref<GridUnit> pulled = Steps::LookUpTarget(this)->GetComponent<GridUnit>();
    Steps::Animation(this, PullAnimation(), true);
    Steps::Sound(PullSoundA(), 0.7f, 1.0f, 0);
    co_yield Steps::WaitForNamedFrame(this, PullFrame());
    pravix::Ref<GridUnit> unit = owner;
    const std::optional<Vector2> cell =
        GridBoard::Instance()->NearestReachableCell(nullptr, Vector2(unit->cellX, unit->cellY), targetCell);
    if (!cell)
    {
        SupportSteps::NoCellFor(this);
        co_return;
    }
    Steps::Sound(PullSoundB(), 0.7f, 1.0f, 0);
    PullFrames(pulled);
    pulled->view->FadeOut(0.3f);
    Steps::Note(
        [&] { return Steps::NameOf(pulled) + " pulled to " + Steps::Number(cell->x) + "," + Steps::Number(cell->y); });
    pulled->PlaceOnCell(cell->x, cell->y);
    PullFrames(pulled);
    pulled->view->FadeIn(0.5f);
    StartCoroutine(pulled->view->MakeEffectRoutine(SpriteView::IdleName(), false, Steps::kFramesPerSecond, true).Get());
    co_yield Steps::WaitSeconds(0.2f);
}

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
    co_yield StartCoroutine(RushToTarget(this, 0.3f, 0.2f, effectTurns, effectValue).Get());
    co_yield Steps::WaitSeconds(0.4f);
}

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
    co_yield StartCoroutine(RushToTarget(this, 0.4f, 0.28f, effectTurns, effectValue).Get());
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace Game
