#include "Platform/Pravix/Heap.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/actions/ActionScriptBase.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/world/GridBoard.h"

namespace Game
{
pravix::Routine GridUnit::MakeValueRoutine(int32_t index)
{
    selectedAction = index;
    co_return;
}

pravix::Routine GridUnit::MakeFinishRoutine(bool control)
{
    commandable = control;
    busy = !control;
    co_return;
}

pravix::Routine GridUnit::MakeCellCommandRoutine(TessalyEngine::Vector2 cell)
{
    if (!commandable)
        co_return;
    co_yield StartCoroutine(MakeFinishRoutine(false).Get());
    if (targetCells->Contains(cell) && actions != nullptr && selectedAction >= 0 && selectedAction < actions->Count())
    {
        pravix::Ref<ActionScriptBase> action = (*actions)[selectedAction];
        acted = true;
        moved = true;
        action->targetCell = cell;
        GridBoard* board = GridBoard::Instance();
        pravix::Ref<GridCell> target;
        if (board != nullptr && board->cells->TryGetValue(cell, target))
        {
            action->targetInfo = target->GetOccupantInfo();
            action->targetUnit = target->GetOccupantUnit();
        }
        co_yield StartCoroutine(action->MakeActionRoutine().Get());
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.3f);
    }
    selectedAction = 0;
    co_yield StartCoroutine(MakeFinishRoutine(true).Get());
}

pravix::Routine GridUnit::MakeUnitRoutine()
{
    acted = true;
    moved = true;
    done = true;
    commandable = false;
    co_return;
}
} // namespace Game
