#include "Platform/Pravix/Heap.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
pravix::Routine ActionScriptBase::MakeMoveUnitsToTargetsRoutine()
{
    using TessalyEngine::Vector2;
    pravix::Ref<GridUnit> acting = owner;
    pravix::Ref<CellList> keys = acting->targetCells;
    auto* open = pravix::NewObject<CellList>();
    for (int32_t i = 0; i < keys->Count(); i++)
        if (GridBoard::Instance()->cells->Get((*keys)[i])->GetOccupantUnit() == nullptr)
            open->Add((*keys)[i]);
    pravix::Ref<UnitList> movers = pravix::NewObject<UnitList>();
    pravix::Ref<CellList> assigned = pravix::NewObject<CellList>();
    for (int32_t i = 0; i < linkedUnits->Count() && assigned->Count() < open->Count(); i++)
    {
        GridUnit* unit = (*linkedUnits)[i];
        if (unit == acting.Get() || unit->moved || keys->Contains(Vector2(unit->cellX, unit->cellY)))
            continue;
        const Vector2 key = (*open)[assigned->Count()];
        assigned->Add(key);
        movers->Add(unit);
        StartCoroutine(unit->MakeMoveToCellRoutine(key.x, key.y).Get());
    }
    for (;;)
    {
        bool arrived = true;
        for (int32_t i = 0; i < movers->Count() && arrived; i++)
        {
            GridUnit* unit = (*movers)[i];
            const Vector2 key = (*assigned)[i];
            arrived = unit->cellX == key.x && unit->cellY == key.y && unit->moveProgress >= 1.0f;
        }
        if (arrived)
            co_return;
        co_yield nullptr;
    }
}
} // namespace Game
