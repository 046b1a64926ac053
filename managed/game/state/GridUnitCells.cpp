#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
using TessalyEngine::Color;
using TessalyEngine::Object;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using MarkerList = pravix::List<pravix::Ref<KiteWidget>>;

namespace
{
// The cell at the point; none off the board or without a board.
pravix::Ref<GridCell> UnitBoardCell(Vector2 point)
{
    GridBoard* board = GridBoard::Instance();
    if (!Object::IsAlive(board) || board->cells == nullptr)
        return nullptr;
    pravix::Ref<GridCell> cell;
    board->cells->TryGetValue(point, cell);
    return cell;
}

// A move between cells checks both before it changes either, so a missing one raises the null-reference
// error with the unit still on its cell.
void RequireUnitCells(GridCell* from, GridCell* to)
{
    if (from == nullptr || to == nullptr)
        pravix::ThrowNullReference();
}

void ReleaseMarkers(MarkerList* markers)
{
    if (markers == nullptr)
        return;
    const Color free = GridBoard::Instance()->cellColor;
    GameStateHub* hub = GameStateHub::Instance();
    for (int32_t i = 0; i < markers->Count(); i++)
    {
        KiteWidget* marker = (*markers)[i];
        EffectSpawner::Instance()->ReturnToPool(marker->GetGameObject(), 0.2f);
        hub->StartCoroutine(GridCell::MakeMarkerTween(marker, false, false, free, free, 1.0f, 0.0f, 0.2f).Get());
    }
    markers->Clear();
}
} // namespace

pravix::Ref<GridCell> GridUnit::GetCell()
{
    return UnitBoardCell(Vector2(cellX, cellY));
}

Vector3 GridUnit::GetCellLocalPosition()
{
    const Vector3 stand = GetCell()->GetStandPoint();
    TessalyEngine::Transform* parent = GetTransform()->GetParent();
    return parent == nullptr ? stand : parent->InverseTransformPoint(stand);
}

void GridUnit::PlaceOnCell(float x, float y)
{
    pravix::Ref<GridCell> old = GetCell();
    pravix::Ref<GridCell> cell = UnitBoardCell(Vector2(x, y));
    RequireUnitCells(old, cell);
    old->SetKind(GridCell::kFree);
    old->occupant = nullptr;
    cellX = x;
    cellY = y;
    cell->occupant = GetGameObject();
    cell->SetKind(GridCell::kOccupied);
    moveStart = GetTransform()->GetPosition();
    GetTransform()->SetLocalPosition(GetCellLocalPosition());
}

void GridUnit::TakeCell(Vector2 cell)
{
    SetCellOccupant(nullptr);
    SetCellKind(GridCell::kFree);
    cellX = cell.x;
    cellY = cell.y;
    SetCellKind(GridCell::kOccupied);
    SetCellOccupant(this);
}

void GridUnit::RestoreOnCell(float x, float y)
{
    pravix::Ref<GridCell> old = GetCell();
    pravix::Ref<GridCell> cell = UnitBoardCell(Vector2(x, y));
    RequireUnitCells(old, cell);
    old->occupant = nullptr;
    old->SetKind(GridCell::kFree);
    cellX = x;
    cellY = y;
    cell->SetKind(GridCell::kOccupied);
    cell->occupant = GetGameObject();
    GetTransform()->SetLocalPosition(GetCellLocalPosition());
    moveStart = GetTransform()->GetPosition();
}

void GridUnit::ShowMoveCells()
{
    TessalyEngine::Debug::WriteInfo(MoveCellsText());
    ClearMoveCells();
    GridBoard* board = GridBoard::Instance();
    auto* distances = pravix::NewObject<pravix::Dictionary<Vector2, float>>();
    const Vector2 origin(cellX, cellY);
    distances->Add(origin, 0.0f);
    auto* support = pravix::NewObject<pravix::List<Vector2>>();

    const int32_t range = moveRange;
    const int32_t rings = moved ? range : 2 * range;
    const float limit = static_cast<float>(!moved && GetGroup() != 0 ? range * 2 : range);
    const int32_t x0 = static_cast<int32_t>(cellX);
    const int32_t y0 = static_cast<int32_t>(cellY);
    const int32_t group = GetGroup();
    for (int32_t ring = 1; ring <= rings; ring++)
    {
        for (int32_t x = x0 - ring; x <= x0 + ring; x++)
        {
            for (int32_t y = y0 - ring; y <= y0 + ring; y++)
            {
                const Vector2 key(static_cast<float>(x), static_cast<float>(y));
                if (distances->ContainsKey(key))
                    continue;
                GridCell* cell = UnitBoardCell(key);
                if (cell == nullptr || cell->kind == GridCell::kBlocked)
                    continue;
                const float distance = GridBoard::DiagonalDistance(origin, key);
                distances->Add(key, distance);
                if (!board->IsReachableWithin(this, origin, key, limit))
                    continue;
                if (cell->kind == GridCell::kOccupied && Object::IsAlive(cell->occupant) &&
                    distance <= static_cast<float>(range))
                {
                    GridUnit* ally = cell->occupant->GetComponent<GridUnit>();
                    if (ally != nullptr && ally->standby && ally->GetGroup() == group)
                    {
                        const int32_t radius = ally->GetSupportRadius();
                        const int32_t ax = static_cast<int32_t>(ally->cellX);
                        const int32_t ay = static_cast<int32_t>(ally->cellY);
                        for (int32_t sx = ax - radius; sx <= ax + radius; sx++)
                        {
                            for (int32_t sy = ay - radius; sy <= ay + radius; sy++)
                            {
                                const Vector2 near(static_cast<float>(sx), static_cast<float>(sy));
                                GridCell* open = UnitBoardCell(near);
                                if (open == nullptr || open->kind != GridCell::kFree || support->Contains(near))
                                    continue;
                                support->Add(near);
                                open->supportUnit = ally;
                            }
                        }
                    }
                }
                if (cell->kind == GridCell::kFree && !cell->walkMarked && !cell->dashMarked)
                {
                    if (distance <= static_cast<float>(range))
                        cell->SetWalkMarked(true);
                    else
                        cell->SetDashMarked(true);
                    moveCells->Add(key);
                    if (group == 0)
                        StartCoroutine(
                            MakeCellMarkerRoutine(false, std::nullopt, key.x, key.y, (ring - 1) * 0.1f, 1.0f).Get());
                }
            }
        }
    }
    for (int32_t i = 0; i < support->Count(); i++)
    {
        const Vector2 key = (*support)[i];
        GridCell* cell = board->cells->Get(key);
        if (moveCells->Contains(key))
        {
            cell->supportUnit = nullptr;
            continue;
        }
        cell->SetSupportMarked(true);
        moveCells->Add(key);
        StartCoroutine(MakeCellMarkerRoutine(false, std::nullopt, key.x, key.y, range * 0.1f, 1.0f).Get());
    }
}

void GridUnit::ClearMoveCells()
{
    for (int32_t i = 0; i < moveCells->Count(); i++)
    {
        GridCell* cell = GridBoard::Instance()->cells->Get((*moveCells)[i]);
        cell->SetSupportMarked(false);
        cell->SetWalkMarked(false);
        cell->SetDashMarked(false);
        cell->supportUnit = nullptr;
    }
    moveCells->Clear();
    ClearMoveMarkers();
}

void GridUnit::ClearTargetCells()
{
    for (int32_t i = 0; i < targetCells->Count(); i++)
    {
        GridCell* cell = GridBoard::Instance()->cells->Get((*targetCells)[i]);
        if (cell->targetMarked)
            cell->SetHighlighted(false);
    }
    targetCells->Clear();
    ClearTargetMarkers();
}

void GridUnit::ClearMoveMarkers()
{
    if (moveMarkers.Get() != nullptr && moveMarkers->Count() > 0)
        TessalyEngine::Debug::WriteInfo(MoveMarkersText());
    ReleaseMarkers(moveMarkers);
}

void GridUnit::ClearTargetMarkers()
{
    ReleaseMarkers(targetMarkers);
}

pravix::Routine GridUnit::MakeCellMarkerRoutine(bool keep, std::optional<Color> colour, float x, float y, float delay,
                                                float tweenValue)
{
    if (GetGroup() != 0)
        co_return;
    GridBoard* board = GridBoard::Instance();
    GridCell* cell = board->cells->Get(Vector2(x, y));
    const Vector3 at = cell->GetTransform()->GetPosition();
    pravix::String* name = cell->supportMarked ? SupportMarkerName() : EffectSpawner::MarkerName();
    TessalyEngine::GameObject* effect = EffectSpawner::Instance()->SpawnSpriteEffect(
        name, kMarkerDepth, body->GetParent(), false, kMarkerFramesPerSecond, KitePivot::kCenter, nullptr, at.x, at.y,
        at.z, -1, false);
    // An empty pool (the spawner has logged it) leaves the cell without a marker.
    if (effect == nullptr)
        co_return;
    // Pooled markers come out inactive.
    effect->SetActive(true);
    KiteSprite* marker = effect->GetComponent<KiteSprite>();
    Color shade;
    if (colour.has_value())
    {
        shade = *colour;
        marker->SetColor(shade);
        marker->SetSpriteName(FlatMarkerSprite());
        StartCoroutine(MakeWidgetRefreshRoutine(marker).Get());
        targetMarkers->Add(marker);
    }
    else
    {
        const bool moveMark = cell->supportMarked || cell->walkMarked || cell->dashMarked;
        if (cell->supportMarked)
            shade = board->markColorD;
        else if (cell->walkMarked)
            shade = moved ? board->markColorA : board->markColorC;
        else if (cell->dashMarked)
            shade = board->markColorA;
        else if (cell->targetMarked)
        {
            shade = board->highlightColor;
            marker->SetSpriteName(TargetMarkerSprite());
        }
        else
            shade = board->cellColor;
        // Every other marker is a target's: left out of both lists, it would stay where its target stood.
        if (moveMark)
            moveMarkers->Add(marker);
        else
            targetMarkers->Add(marker);
    }
    marker->SetEnabled(false);
    if (!cell->targetMarked)
    {
        marker->SetWidth(0);
        marker->SetHeight(0);
    }
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(delay);
    marker->SetEnabled(true);
    GameStateHub::Instance()->StartCoroutine(GridCell::MakeMarkerTween(marker, false, keep || cell->targetMarked,
                                                                       board->cellColor, shade, 0.0f, tweenValue,
                                                                       keep ? 0.01f : 0.3f)
                                                 .Get());
    ActionResolver* occupantInfo = cell->GetOccupantInfo();
    if (cell->targetMarked && occupantInfo != nullptr && occupantInfo->group != GetGroup())
        StartCoroutine(GridCell::MakeTargetBlink(cell).Get());
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);
}

pravix::Routine GridUnit::MakeWidgetRefreshRoutine(KiteWidget* widget)
{
    co_yield pravix::NewObject<TessalyEngine::WaitForEndOfFrame>();
    widget->MarkChanged();
}

Vector2 GridUnit::ChooseStandPoint(float x, float y)
{
    ActionScriptBase* action = GetSelectedAction();
    const Vector2 own(cellX, cellY);
    if (action->targetMode == kStripTargetMode)
        return own;
    const Vector2 target(x, y);
    const float distance = GridBoard::DiagonalDistance(own, target);
    if (GetGroup() == 1 && action->range > 1.5f)
    {
        Vector2 chosen = own;
        float best = -1.0f;
        for (int32_t i = 0; i < moveCells->Count(); i++)
        {
            const Vector2 cell = (*moveCells)[i];
            const float away = GridBoard::DiagonalDistance(cell, target);
            if (away <= action->range && away > best)
            {
                best = away;
                chosen = cell;
            }
        }
        return chosen;
    }
    if (distance > action->range)
        return GridBoard::Instance()->NearestReachableCell(this, target, own).value_or(own);
    return own;
}

void GridUnit::AdvanceActionCounters(int32_t amount)
{
    for (int32_t i = 0; i < actions->Count(); i++)
    {
        ActionScriptBase* action = (*actions)[i];
        if (memberId == kMemberlessId)
        {
            if (action->cooldown > 0)
                action->cooldown--;
        }
        else
            action->charge += amount;
    }
}

void GridUnit::EndTurnFlags()
{
    acted = true;
    moved = true;
    done = true;
    turnStarted = false;
    commandable = false;
}

void GridUnit::FaceTowardCell(GridUnit* unit, float x, float y)
{
    pravix::Ref<GridCell> cell;
    if (!GridBoard::Instance()->cells->TryGetValue(TessalyEngine::Vector2(x, y), cell))
        return;
    pravix::Ref<GridUnit> facing = unit;
    const bool left = cell->GetTransform()->GetPosition().x <= facing->GetTransform()->GetPosition().x;
    if (facing->GetGroup() == 1)
        facing->body->SetRotation(TessalyEngine::Quaternion::FromEuler(0, left ? 180.0f : 0.0f, 0));
    else
        facing->body->SetLocalScale(TessalyEngine::Vector3(left ? -1.0f : 1.0f, 1, 1));
}
} // namespace Game
