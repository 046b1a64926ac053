#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/StickCameraPan.h"

namespace Game
{
using TessalyEngine::Vector2;

namespace
{
// Clear while a click is handled, set again however the handling ends.
struct CellClickGuard
{
    explicit CellClickGuard(GameStateHub* owner) : hub(owner) { hub->cellGuard = false; }
    ~CellClickGuard() { hub->cellGuard = true; }
    GameStateHub* hub;
};
} // namespace

void GridCell::DropPathMarkers()
{
    GridBoard* board = GridBoard::Instance();
    GridBoard::PointStack* stack = board->pathMarkers;
    while (stack->Count() > 0)
    {
        const Vector2 at = (*stack)[stack->Count() - 1];
        stack->RemoveAt(stack->Count() - 1);
        GridCell* cell = board->cells->Get(at);
        // A marker the spawner could not make leaves nothing to remove.
        if (TessalyEngine::Object::IsAlive(cell->pathMarker))
            TessalyEngine::Object::Destroy(cell->pathMarker);
        cell->pathMarker = nullptr;
    }
}

void GridCell::PushPathMarker(Vector2 at)
{
    GridBoard* board = GridBoard::Instance();
    GridCell* cell = board->cells->Get(at);
    const TessalyEngine::Color free = board->cellColor;
    StartCoroutine(MakePathMarkerRoutine(cell, false, free.r, free.g, free.b, free.a, 1).Get());
    board->pathMarkers->Add(at);
}

void GridCell::PushWalkingPath(GridUnit* mover, Vector2 to)
{
    const Vector2 from(mover->cellX, mover->cellY);
    if (Vector2::Equal(from, to))
        return;
    GridBoard::PointStack* steps = GridBoard::Instance()->GetPathPoints(mover, from, to);
    // The first step is on top.
    for (int32_t i = steps->Count() - 1; i >= 0; i--)
        PushPathMarker((*steps)[i]);
}

void GridCell::StartSupportHighlight(GridUnit* supporter)
{
    if (!TessalyEngine::Object::IsAlive(supporter))
        return;
    SpriteView* view = supporter->view;
    if (view->requestedAnimation != nullptr && view->requestedAnimation->Equals(SupportHighlightAnimation()))
        return;
    supporter->StartCoroutine(
        view->MakeEffectRoutine(SupportHighlightAnimation(), true, kHighlightFramesPerSecond, true).Get());
}

// The supporter turns to the active unit and gets ready to throw it; the path now ends at the supporter.
Vector2 GridCell::ReadySupporter(GridUnit* supporter, GridUnit* active)
{
    GridUnit::FaceTowardCell(supporter, active->cellX, active->cellY);
    supporter->StartCoroutine(
        supporter->view->MakeEffectRoutine(SupportReadyAnimation(), false, kSupportFramesPerSecond, false).Get());
    return Vector2(supporter->cellX, supporter->cellY);
}

void GridCell::Hover()
{
    GridBoard* board = GridBoard::Instance();
    if (TessalyEngine::Object::IsAlive(board->selectedCell))
        board->selectedCell->OnHover(false);
    OnHover(true);
    board->selectedCell = this;
}

void GridCell::OnHover(bool over)
{
    DropPathMarkers();
    GameStateHub* hub = GameStateHub::Instance();
    pravix::Ref<GridUnit> active = hub->GetActiveUnit();
    if (!hub->introRunning && hub->IsInputFree())
        PreviewHover(over, active);
    if (active == nullptr)
        return;
    if (active->busy)
        DropPathMarkers();
    if (!over)
    {
        if (MessageFeed* feed = MessageFeed::Instance())
        {
            feed->ShowUnitInfo(nullptr);
            feed->ShowObjectInfo(nullptr);
        }
    }
}

void GridCell::PreviewHover(bool over, GridUnit* active)
{
    ActionScriptBase* action = nullptr;
    if (active != nullptr && !active->busy)
    {
        action = active->GetSelectedAction();
        const bool onTarget = over && active->targetCells->Contains(point);
        action->hoverCell = onTarget ? point : Vector2(active->cellX, active->cellY);
        // Off the marked cells no reaction stands ready for the aim.
        if (!onTarget)
            action->ClearReactionMarkers();
    }
    MessageFeed* feed = MessageFeed::Instance();
    if (TessalyEngine::Object::IsAlive(occupant))
    {
        if (GridUnit* unit = occupant->GetComponent<GridUnit>())
        {
            // Pinned, the bar stays up while the pointer rests on the unit.
            unit->SetBarVisible(over, true);
            if ((!over || (active != nullptr && active->busy)) && active != nullptr)
            {
                const Vector2 approach = active->ChooseStandPoint(point.x, point.y);
                StartSupportHighlight(GridBoard::Instance()->cells->Get(approach)->supportUnit);
            }
            else if (over && unit->GetGroup() != 0)
            {
                if (feed != nullptr)
                    feed->ShowUnitInfo(unit);
                if (targetMarked && active != nullptr)
                {
                    const Vector2 approach = active->ChooseStandPoint(point.x, point.y);
                    action->targetCell = point;
                    GridCell* approachCell = GridBoard::Instance()->cells->Get(approach);
                    Vector2 pathEnd = approach;
                    if (TessalyEngine::Object::IsAlive(approachCell->supportUnit))
                    {
                        pathEnd = ReadySupporter(approachCell->supportUnit, active);
                        PushPathMarker(approach);
                    }
                    PushWalkingPath(active, pathEnd);
                }
            }
        }
        else if (ActionResolver* info = occupant->GetComponent<ActionResolver>())
        {
            if (feed != nullptr)
                feed->ShowObjectInfo(info);
        }
    }
    if ((walkMarked || dashMarked || targetMarked || supportMarked) && active != nullptr)
    {
        if (!over)
            StartSupportHighlight(supportUnit);
        else
        {
            Vector2 pathEnd = point;
            if (TessalyEngine::Object::IsAlive(supportUnit))
            {
                pathEnd = ReadySupporter(supportUnit, active);
                PushPathMarker(point);
            }
            ActionScriptBase* selected = active->GetSelectedAction();
            if (selected->targetMode != ActionScriptBase::kOpenCells && !walkMarked && !dashMarked)
                PushPathMarker(point);
            else if (!Vector2::Equal(pathEnd, Vector2(active->cellX, active->cellY)) &&
                     !selected->GetGameObject()->GetName()->Contains(NoPathPreviewText()))
                PushWalkingPath(active, pathEnd);
        }
    }
    hovered = over;
}

void GridCell::OnPicked()
{
    if (StickCameraPan::viewDragging)
        return;
    GridBoard* board = GridBoard::Instance();
    GameStateHub* hub = GameStateHub::Instance();
    pravix::Ref<GridUnit> active = hub->GetActiveUnit();
    if (board->selectedCell.Get() != this)
    {
        ActionResolver* info = GetOccupantInfo();
        if (info == nullptr || info->group != 0)
        {
            Hover();
            if (RefusesEmptyClick(active))
                Refuse();
            return;
        }
        if (MessageFeed* feed = MessageFeed::Instance())
            feed->ShowUnitInfo(nullptr);
        if (active != nullptr && targetMarked)
        {
            Hover();
            return;
        }
    }
    if (hub->introRunning)
        return;
    CellClickGuard guard(hub);
    DropPathMarkers();
    board->pathMarkers->Clear();
    GameAudio* audio = GameAudio::Instance();
    if (walkMarked || dashMarked || targetMarked || (active != nullptr && active->freeTarget))
    {
        if (targetMarked || !(walkMarked || dashMarked))
            audio->Play(ConfirmSound(), false, false, false, kPickSoundVolume, 1.0f, 0);
        if (hub->IsInputFree())
            SpawnTapEffect();
        active->StartCoroutine(active->MakeCellCommandRoutine(point).Get());
    }
    else if (TessalyEngine::Object::IsAlive(occupant))
    {
        GridUnit* unit = occupant->GetComponent<GridUnit>();
        if (unit != nullptr && unit->GetGroup() == 0 && unit->GetInfo()->health > 0 && !unit->done &&
            !(unit->acted && unit->moved))
        {
            board->selectedCell = nullptr;
            audio->Play(ConfirmSound(), false, false, false, kPickSoundVolume, 1.0f, 0);
            StartCoroutine(hub->MakeSwitchUnitRoutine(unit).Get());
        }
        else
            Refuse();
    }
    else if (RefusesEmptyClick(active))
        Refuse();
}

bool GridCell::RefusesEmptyClick(GridUnit* active)
{
    GameStateHub* hub = GameStateHub::Instance();
    return !TessalyEngine::Object::IsAlive(occupant) && !walkMarked && !dashMarked && !targetMarked && !supportMarked &&
           active != nullptr && active->GetGroup() == 0 && !active->freeTarget && !hub->introRunning &&
           hub->IsInputFree();
}

void GridCell::Refuse()
{
    GameAudio::Instance()->Play(RefusalSound(), false, false, false, kPickSoundVolume, 1.0f, 0);
    StartCoroutine(MakeRefusalMarkRoutine().Get());
}
} // namespace Game
