#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Input.h"
#include "managed/engine/Physics.h"
#include "managed/engine/RaycastHit.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;

namespace
{
GridCell* CellAt(Vector2 key)
{
    pravix::Ref<GridCell> cell;
    if (!GridBoard::Instance()->cells->TryGetValue(key, cell))
        return nullptr;
    return cell;
}

// Every key of the square of half-width `half` around the centre, x outer and y inner, that the board has.
template <class Visit> void ForEachCellInSquare(Vector2 centre, int32_t half, Visit visit)
{
    for (int32_t i = -half; i <= half; i++)
        for (int32_t j = -half; j <= half; j++)
        {
            const Vector2 key(centre.x + static_cast<float>(i), centre.y + static_cast<float>(j));
            if (GridCell* cell = CellAt(key))
                visit(key, cell);
        }
}
} // namespace

void ActionScriptBase::ShowTargets(bool showMarkers, bool)
{
    MarkTargetsForMode(showMarkers, range);
}

void ActionScriptBase::MarkTargetsForMode(bool showMarkers, float markRange)
{
    switch (targetMode)
    {
    case kHostilesInRange:
        MarkHostilesInRange(true, showMarkers, markRange);
        break;
    case kLineOfSight:
        MarkLineOfSightTargets();
        break;
    case kStripAim:
        StartStripAimRoutine();
        break;
    case kConeAim:
        StartConeAimRoutine();
        break;
    case kAllHostiles:
        MarkAllHostileUnits();
        break;
    case kReachableCells:
        MarkReachableCellsInRange(markRange);
        break;
    case kAlliesInRange:
        MarkAlliesInRange(true, false, markRange);
        break;
    case kOwnCell:
        MarkOwnCell();
        break;
    case kOpenCells:
        MarkOpenCellsInRange(true, showMarkers, markRange);
        break;
    case kSpecialCells:
        MarkSpecialCellsInRange(markRange);
        break;
    case kOtherAlliesInRange:
        MarkAlliesInRange(true, true, markRange);
        break;
    default:
        // Modes 3, 4, 8 and 9 mark nothing and leave the set as it was.
        break;
    }
}

void ActionScriptBase::FreshTargetSet()
{
    pravix::Ref<GridUnit>(owner)->targetCells = pravix::NewObject<CellList>();
}

ActionScriptBase::CellList* ActionScriptBase::MarkedCells()
{
    return pravix::Ref<GridUnit>(owner)->targetCells;
}

bool ActionScriptBase::HasTarget(Vector2 key)
{
    return MarkedCells()->Contains(key);
}

void ActionScriptBase::StartMarker(Vector2 key, bool tinted)
{
    pravix::Ref<GridUnit> acting = owner;
    std::optional<TessalyEngine::Color> colour;
    if (tinted)
    {
        const TessalyEngine::Color outOfReach = GridBoard::Instance()->markColorB;
        colour = TessalyEngine::Color(outOfReach.r, outOfReach.g, outOfReach.b, kTintAlpha);
    }
    StartCoroutine(acting->MakeCellMarkerRoutine(tinted, colour, key.x, key.y, 0, 1).Get());
}

void ActionScriptBase::Mark(Vector2 key, bool withMarker)
{
    MarkedCells()->Add(key);
    CellAt(key)->SetHighlighted(true);
    if (withMarker)
        StartMarker(key, false);
}

void ActionScriptBase::TakeTarget(Vector2 key, GridCell* cell, bool shown)
{
    MarkedCells()->Add(key);
    if (!shown)
        return;
    cell->SetHighlighted(true);
    StartMarker(key, false);
}

template <class Visit> void ActionScriptBase::ForEachUntargetedCellInRange(Vector2 home, float markRange, Visit visit)
{
    ForEachCellInSquare(home, TruncateToInt(markRange),
                        [&](Vector2 key, GridCell* cell)
                        {
                            if (cell->kind != GridCell::kBlocked &&
                                GridBoard::DiagonalDistance(home, key) <= markRange && !HasTarget(key))
                                visit(key, cell);
                        });
}

void ActionScriptBase::MarkHostilesInRange(bool markTargets, bool tint, float markRange)
{
    pravix::Ref<GridUnit> acting = owner;
    const Vector2 home(acting->cellX, acting->cellY);
    const int32_t group = acting->GetGroup();
    ForEachUntargetedCellInRange(home, markRange,
                                 [&](Vector2 key, GridCell* cell)
                                 {
                                     ActionResolver* occupant = cell->GetOccupantInfo();
                                     if (cell->kind == GridCell::kOccupied && occupant != nullptr &&
                                         occupant->group != group && occupant->detectable)
                                         TakeTarget(key, cell, markTargets);
                                     else if (tint)
                                         StartMarker(key, true);
                                 });
    if (!moveAndAct || acting->moved)
        return;
    if (tint && group != 1)
        return;
    MarkAfterMove(false);
}

void ActionScriptBase::MarkAfterMove(bool allies)
{
    pravix::Ref<GridUnit> acting = owner;
    const Vector2 home(acting->cellX, acting->cellY);
    const int32_t group = acting->GetGroup();
    const float reach = static_cast<float>(acting->moveRange) + range;
    CellList* moves = acting->moveCells;
    for (int32_t m = 0; moves != nullptr && m < moves->Count(); m++)
    {
        const Vector2 from = (*moves)[m];
        GridCell* moveCell = CellAt(from);
        const bool alternate = moveCell != nullptr && moveCell->dashMarked;
        ForEachCellInSquare(from, TruncateToInt(range),
                            [&](Vector2 key, GridCell* cell)
                            {
                                ActionResolver* occupant = cell->GetOccupantInfo();
                                if (cell->kind != GridCell::kOccupied || occupant == nullptr)
                                    return;
                                if (!alternate && GridBoard::DiagonalDistance(home, key) > reach)
                                    return;
                                if ((occupant->group == group) != allies || (allies && occupant->immovable) ||
                                    HasTarget(key))
                                    return;
                                Mark(key, true);
                            });
    }
}

void ActionScriptBase::MarkTargetsAfterMove()
{
    MarkAfterMove(false);
}

void ActionScriptBase::MarkAllHostileUnits()
{
    pravix::Ref<GridUnit> acting = owner;
    const int32_t group = acting->GetGroup();
    UnitList* units = GameStateHub::Instance()->units;
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (unit->GetGroup() != group)
            acting->targetCells->Add(Vector2(unit->cellX, unit->cellY));
    }
}

void ActionScriptBase::MarkReachableCellsInRange(float markRange)
{
    FreshTargetSet();
    pravix::Ref<GridUnit> acting = owner;
    const Vector2 home(acting->cellX, acting->cellY);
    ForEachCellInSquare(home, TruncateToInt(markRange),
                        [&](Vector2 key, GridCell* cell)
                        {
                            if (cell->kind != GridCell::kBlocked &&
                                GridBoard::DiagonalDistance(home, key) <= markRange &&
                                GridBoard::Instance()->IsReachableWithin(acting, home, key, markRange))
                                Mark(key, false);
                        });
}

void ActionScriptBase::MarkAlliesInRange(bool tint, bool excludeSelf, float markRange)
{
    FreshTargetSet();
    pravix::Ref<GridUnit> acting = owner;
    const Vector2 home(acting->cellX, acting->cellY);
    const int32_t group = acting->GetGroup();
    ForEachUntargetedCellInRange(home, markRange,
                                 [&](Vector2 key, GridCell* cell)
                                 {
                                     ActionResolver* occupant = cell->GetOccupantInfo();
                                     const bool ally = cell->kind == GridCell::kOccupied && occupant != nullptr &&
                                                       occupant->group == group;
                                     if (ally && !occupant->immovable)
                                         Mark(key, true);
                                     else if (!ally && tint)
                                         StartMarker(key, true);
                                 });
    if (moveAndAct && !acting->moved)
        MarkAfterMove(true);
    const int32_t self = acting->targetCells->IndexOf(home);
    if (excludeSelf && self >= 0)
    {
        acting->targetCells->RemoveAt(self);
        CellAt(home)->SetHighlighted(false);
    }
}

void ActionScriptBase::MarkOwnCell()
{
    FreshTargetSet();
    pravix::Ref<GridUnit> acting = owner;
    Mark(Vector2(acting->cellX, acting->cellY), true);
}

void ActionScriptBase::MarkOpenCellsInRange(bool markTargets, bool tint, float markRange)
{
    pravix::Ref<GridUnit> acting = owner;
    const Vector2 home(acting->cellX, acting->cellY);
    const bool reachesFar = GetName()->Contains(ReachTag());
    const float walk = static_cast<float>(acting->moveRange) + kOpenCellReachBonus;
    ForEachUntargetedCellInRange(home, markRange,
                                 [&](Vector2 key, GridCell* cell)
                                 {
                                     if (!reachesFar &&
                                         !GridBoard::Instance()->IsReachableWithin(acting, home, key, walk))
                                         return;
                                     if (cell->kind == GridCell::kFree)
                                         TakeTarget(key, cell, markTargets);
                                     else if (tint)
                                         StartMarker(key, true);
                                 });
}

void ActionScriptBase::MarkSpecialCellsInRange(float markRange)
{
    FreshTargetSet();
    pravix::Ref<GridUnit> acting = owner;
    const Vector2 home(acting->cellX, acting->cellY);
    ForEachCellInSquare(home, TruncateToInt(markRange),
                        [&](Vector2 key, GridCell* cell)
                        {
                            if (cell->kind == GridCell::kFallen &&
                                GridBoard::Instance()->IsReachableWithin(acting, home, key, markRange + 1))
                                Mark(key, true);
                        });
    if (moveAndAct && !acting->moved)
        MarkTargetsAfterMove();
}

void ActionScriptBase::MarkLineOfSightTargets()
{
    FreshTargetSet();
    pravix::Ref<GridUnit> acting = owner;
    const Vector2 home(acting->cellX, acting->cellY);
    const int32_t group = acting->GetGroup();
    GridCell* ownCell = CellAt(home);
    const TessalyEngine::Vector3 from = ownCell->GetTransform()->GetPosition();
    ForEachCellInSquare(
        home, kLineOfSightReach,
        [&](Vector2 key, GridCell* cell)
        {
            ActionResolver* occupant = cell->GetOccupantInfo();
            if (cell->kind != GridCell::kOccupied || occupant == nullptr || occupant->group == group ||
                GridBoard::DiagonalDistance(home, key) > static_cast<float>(kLineOfSightReach))
                return;
            const TessalyEngine::Vector3 to = cell->GetTransform()->GetPosition();
            const TessalyEngine::Vector3 line = TessalyEngine::Vector3::Sub(to, from);
            pravix::Array<TessalyEngine::RaycastHit>* hits = TessalyEngine::Physics::RaycastAll(
                from, line.GetNormalised(), line.GetLength(), TessalyEngine::Physics::kDefaultRaycastLayers);
            for (int32_t i = 0; i < hits->Length(); i++)
            {
                TessalyEngine::Collider* collider = (*hits)[i].GetCollider();
                GridCell* crossed = collider != nullptr ? collider->GetComponent<GridCell>() : nullptr;
                if (crossed != nullptr && crossed != cell && crossed != ownCell && crossed->kind != GridCell::kFree)
                    return;
            }
            cell->SetHighlighted(true);
            acting->targetCells->Add(key);
        });
}

void ActionScriptBase::StartStripAimRoutine()
{
    StartCoroutine(MakeStripAimRoutine().Get());
}

void ActionScriptBase::StartConeAimRoutine()
{
    StartCoroutine(MakeConeAimRoutine().Get());
}

pravix::Routine ActionScriptBase::MakeStripAimRoutine()
{
    return MakeAimRoutine(false);
}

pravix::Routine ActionScriptBase::MakeConeAimRoutine()
{
    return MakeAimRoutine(true);
}

pravix::Routine ActionScriptBase::MakeAimRoutine(bool cone)
{
    pravix::Ref<GridUnit> acting = owner;
    int32_t remembered = -1;
    while (acting->GetSelectedAction() == this && !acting->acted)
    {
        TessalyEngine::Camera* camera = CameraController::Instance()->viewCamera;
        const TessalyEngine::Vector3 pointer = camera->ScreenToWorldPoint(TessalyEngine::Input::GetMousePosition());
        const TessalyEngine::Vector3 at = acting->body->GetPosition();
        // 0 toward +y, 1 toward -x, 2 toward -y, 3 toward +x.
        const int32_t direction = pointer.y > at.y ? (pointer.x > at.x ? 0 : 1) : (pointer.x > at.x ? 3 : 2);
        if (direction != remembered)
        {
            remembered = direction;
            acting->ClearTargetCells();
            const int32_t group = acting->GetGroup();
            for (int32_t row = 0; static_cast<float>(row) < range; row++)
            {
                const int32_t half = cone ? row : 1;
                for (int32_t offset = -half; offset <= half; offset++)
                {
                    const float ahead = static_cast<float>(row + 1);
                    const float side = static_cast<float>(offset);
                    const Vector2 key = direction == 0   ? Vector2(acting->cellX + side, acting->cellY + ahead)
                                        : direction == 1 ? Vector2(acting->cellX - ahead, acting->cellY + side)
                                        : direction == 2 ? Vector2(acting->cellX + side, acting->cellY - ahead)
                                                         : Vector2(acting->cellX + ahead, acting->cellY + side);
                    GridCell* cell = CellAt(key);
                    if (cell == nullptr || HasTarget(key))
                        continue;
                    ActionResolver* occupant = cell->GetOccupantInfo();
                    if (cell->kind == GridCell::kOccupied && occupant != nullptr && occupant->group != group &&
                        occupant->detectable)
                        Mark(key, true);
                    else
                        StartMarker(key, true);
                }
            }
        }
        co_yield nullptr;
    }
}
} // namespace Game
