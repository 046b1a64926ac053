#include "Platform/Pravix/Heap.h"
#include <optional>

#include "managed/engine/GameObject.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameEventRecords.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
void SetCameraMode(int32_t mode)
{
    if (CameraController* camera = CameraController::Instance())
        camera->SetMode(mode);
}

} // namespace

pravix::Routine GridUnit::MakeMoveCommandRoutine(float x, float y)
{
    SetCameraMode(1);
    co_yield StartCoroutine(MakeMoveToCellRoutine(x, y).Get());
    SetCameraMode(0);
}

pravix::Routine GridUnit::MakeApproachRoutine(StrikeRecord* strikeArgument)
{
    pravix::Ref<StrikeRecord> strike = strikeArgument;
    SetCameraMode(1);
    ActionScriptBase* action = GetSelectedAction();
    const Vector2 aimed = strike->cell;
    if (!(aimed.x == cellX && aimed.y == cellY) && action->moveAndAct)
    {
        const Vector2 stand = ChooseStandPoint(aimed.x, aimed.y);
        co_yield StartCoroutine(MakeMoveToCellRoutine(stand.x, stand.y).Get());
    }
    co_yield StartCoroutine(action->MakePerformRoutine(strike).Get());
    SetCameraMode(0);
}

pravix::Routine GridUnit::MakeMoveToCellRoutine(float x, float y)
{
    lastCellX = cellX;
    lastCellY = cellY;
    const Vector2 own(cellX, cellY);
    const Vector2 goal(x, y);
    std::optional<Vector2> meeting;
    pravix::Ref<GridUnit> supporter;
    Vector2 supportCell(0, 0);
    GameStateHub* hub = GameStateHub::Instance();
    GridBoard* board = GridBoard::Instance();
    GameAudio* audio = GameAudio::Instance();
    if (GetGroup() == 0 && !hub->introRunning)
        audio->Play(StepSound(), false, false, false, 1.0f, 1.0f, 0);
    GridCell* target = board->cells->Get(goal);
    if (target->supportMarked && TessalyEngine::Object::IsAlive(target->supportUnit))
    {
        supporter = target->supportUnit;
        supportCell = Vector2(supporter->cellX, supporter->cellY);
        meeting = GridBoard::ManhattanDistance(own, supportCell) > 1
                      ? board->NearestReachableCell(nullptr, supportCell, own)
                      : std::optional<Vector2>(own);
        GridUnit::FaceTowardCell(supporter, cellX, cellY);
        StartCoroutine(supporter->view->MakeEffectRoutine(GreetAnimation(), false, 12, false).Get());
        pravix::NewObject<GameEvtUnitEngaged>(supporter.Get());
    }
    if (Vector2::NotEqual(goal, own))
        path = board->GetPathPoints(this, own, meeting.value_or(goal));
    SetCellOccupant(nullptr);
    SetCellKind(GridCell::kFree);
    ClearMoveCells();
    int32_t steps = 0;
    if (view->GetGameObject()->GetActiveInHierarchy())
        StartCoroutine(view->MakeEffectRoutine(WalkAnimation(), true, 12, false).Get());
    while (path != nullptr && path->Count() > 0)
    {
        const Vector2 next = (*path)[path->Count() - 1];
        path->RemoveAt(path->Count() - 1);
        const Vector3 stand = board->cells->Get(next)->GetStandPoint();
        co_yield StartCoroutine(MakeWalkRoutine(0, stand.x, stand.y, stand.z, 1).Get());
        steps++;
    }
    if (meeting.has_value())
    {
        const Vector3 toSupporter = board->cells->Get(supportCell)->GetStandPoint();
        co_yield StartCoroutine(MakeWalkRoutine(0, toSupporter.x, toSupporter.y, toSupporter.z, 1).Get());
        StartCoroutine(supporter->view->MakeEffectRoutine(LaunchAnimation(), false, 15, false).Get());
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);
        audio->Play(LaunchSound(), false, false, false, kLaunchSoundVolume, 1.0f, kLaunchSoundDelay);
        StartCoroutine(
            view->MakeEffectRoutine(view->altLook ? JumpAnimationB() : JumpAnimation(), true, 12, false).Get());
        const Vector3 landing = target->GetStandPoint();
        co_yield StartCoroutine(MakeJumpRoutine(0, landing.x, landing.y, landing.z, 1).Get());
        StartCoroutine(
            supporter->view->MakeEffectRoutine(view->altLook ? CatchAnimationB() : CatchAnimation(), false, 12, false)
                .Get());
    }
    cellX = x;
    cellY = y;
    SetCellKind(GridCell::kOccupied);
    SetCellOccupant(this);
    body->SetPosition(target->GetStandPoint());
    if (steps > 0 && !hub->introRunning)
        pravix::NewObject<GameEvtUnitMoved>(this, steps);
    co_yield StartCoroutine(hub->MakeArrivalRoutine(this, x, y).Get());
    StartCoroutine(view->MakeEffectRoutine(SpriteView::IdleName(), false, 10, true).Get());
    if (meeting.has_value())
    {
        const float bonus = PlayerProfile::Instance()->GetBonusStats()->rewardBonus;
        co_yield StartCoroutine(
            MessageFeed::Instance()->MakeTimedRoutine(static_cast<float>(hub->tuningA) * (bonus + 1)).Get());
        hub->counterB++;
    }
    SetCameraMode(0);
}
} // namespace Game
