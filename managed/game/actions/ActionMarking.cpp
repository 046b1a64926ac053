#include "Platform/Pravix/Heap.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/game/actions/ActionResolver.h"
#include "managed/game/actions/ActionScriptBase.h"
#include "managed/game/actions/Truncation.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/world/GridBoard.h"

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
    pravix::Ref<GridUnit>(owner)->targetCells = pravix::NewObject<pravix::List<Vector2>>();
}

bool ActionScriptBase::HasTarget(Vector2 key)
{
    return pravix::Ref<GridUnit>(owner)->targetCells->Contains(key);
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
    pravix::Ref<GridUnit>(owner)->targetCells->Add(key);
    CellAt(key)->SetHighlighted(true);
    if (withMarker)
        StartMarker(key, false);
}

void ActionScriptBase::MarkHostilesInRange(bool markTargets, bool tint, float markRange)
{
    pravix::Ref<GridUnit> acting = owner;
    const Vector2 home(acting->cellX, acting->cellY);
    const int32_t group = acting->GetGroup();
    ForEachCellInSquare(home, TruncateToInt(markRange),
                        [&](Vector2 key, GridCell* cell)
                        {
                            if (cell->kind == GridCell::kBlocked ||
                                GridBoard::DiagonalDistance(home, key) > markRange || HasTarget(key))
                                return;
                            ActionResolver* occupant = cell->GetOccupantInfo();
                            if (cell->kind == GridCell::kOccupied && occupant != nullptr && occupant->group != group &&
                                occupant->detectable)
                            {
                                acting->targetCells->Add(key);
                                if (markTargets)
                                {
                                    cell->SetHighlighted(true);
                                    StartMarker(key, false);
                                }
                            }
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
    pravix::List<Vector2>* moves = acting->moveCells;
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
    pravix::List<pravix::Ref<GridUnit>>* units = GameStateHub::Instance()->units;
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
    ForEachCellInSquare(home, TruncateToInt(markRange),
                        [&](Vector2 key, GridCell* cell)
                        {
                            if (cell->kind == GridCell::kBlocked ||
                                GridBoard::DiagonalDistance(home, key) > markRange || HasTarget(key))
                                return;
                            ActionResolver* occupant = cell->GetOccupantInfo();
                            const bool ally =
                                cell->kind == GridCell::kOccupied && occupant != nullptr && occupant->group == group;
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
    ForEachCellInSquare(home, TruncateToInt(markRange),
                        [&](Vector2 key, GridCell* cell)
                        {
                            if (cell->kind == GridCell::kBlocked ||
                                GridBoard::DiagonalDistance(home, key) > markRange || HasTarget(key))
                                return;
                            if (!reachesFar && !GridBoard::Instance()->IsReachableWithin(acting, home, key, walk))
                                return;
                            if (cell->kind == GridCell::kFree)
                            {
                                acting->targetCells->Add(key);
                                if (markTargets)
                                {
                                    cell->SetHighlighted(true);
                                    StartMarker(key, false);
                                }
                            }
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
} // namespace Game
