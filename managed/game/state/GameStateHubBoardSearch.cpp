#include "Platform/Pravix/Heap.h"
#include "managed/game/actions/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/world/GridBoard.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;

// The resolver of what stands on the occupied board cell at the point, or none.
ActionResolver* OccupantAt(GridBoard* board, Vector2 point)
{
    pravix::Ref<GridCell> cell;
    if (board == nullptr || !board->cells->TryGetValue(point, cell) || !Object::IsAlive(cell) || cell->kind != 2)
        return nullptr;
    return cell->GetOccupantInfo();
}

template <class Visit> void VisitSquare(Vector2 centre, int32_t halfWidth, Visit visit)
{
    GridBoard* board = GridBoard::Instance();
    for (int32_t dx = -halfWidth; dx <= halfWidth; dx++)
        for (int32_t dy = -halfWidth; dy <= halfWidth; dy++)
        {
            if (dx == 0 && dy == 0)
                continue;
            ActionResolver* found = OccupantAt(board, Vector2(centre.x + dx, centre.y + dy));
            if (Object::IsAlive(found))
                visit(found);
        }
}
} // namespace

pravix::List<pravix::Ref<GridUnit>>* GameStateHub::FindSameSideAround(GridUnit* unit, int32_t radius)
{
    auto* found = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    const int32_t group = unit->GetGroup();
    VisitSquare(Vector2(unit->cellX, unit->cellY), radius,
                [&](ActionResolver* info)
                {
                    GridUnit* other = info->GetComponent<GridUnit>();
                    if (other != nullptr && other != unit && info->group == group)
                        found->Add(other);
                });
    return found;
}

pravix::List<pravix::Ref<ActionResolver>>* GameStateHub::FindUnitsInSquare(int32_t group, int32_t halfWidth,
                                                                           Vector2 point)
{
    auto* found = pravix::NewObject<pravix::List<pravix::Ref<ActionResolver>>>();
    VisitSquare(point, halfWidth,
                [&](ActionResolver* info)
                {
                    if (info->group == group)
                        found->Add(info);
                });
    return found;
}
} // namespace Game
