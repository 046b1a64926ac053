#include "managed/game/effects/EffectBoard.h"

#include <optional>

#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;

void LeaveCell(GridUnit* unit)
{
    GridBoard* board = GridBoard::Instance();
    pravix::Ref<GridCell> cell;
    if (board == nullptr || !board->cells->TryGetValue(Vector2(unit->cellX, unit->cellY), cell))
        return;
    if (cell->occupant == unit->GetGameObject() || cell->occupant == nullptr)
    {
        cell->SetKind(GridCell::kFree);
        cell->occupant = nullptr;
    }
}

bool TakeCellNear(GridUnit* unit, Vector2 point)
{
    GridBoard* board = GridBoard::Instance();
    if (board == nullptr)
        return false;
    pravix::Ref<GridCell> cell;
    const bool held = board->cells->TryGetValue(point, cell) && Object::IsAlive(cell->occupant) &&
                      cell->occupant != unit->GetGameObject();
    if (held || cell == nullptr || cell->kind == 0)
    {
        std::optional<Vector2> free = board->NearestFreeCell(point);
        if (!free || !board->cells->TryGetValue(*free, cell))
            return false;
        point = *free;
    }
    unit->cellX = point.x;
    unit->cellY = point.y;
    cell->occupant = unit->GetGameObject();
    cell->SetKind(GridCell::kOccupied);
    unit->GetTransform()->SetPosition(cell->GetTransform()->GetPosition());
    return true;
}
} // namespace Game
