#include "Platform/Pravix/Heap.h"
#include "managed/game/state/ActionScriptBase.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
pravix::Routine GridUnit::ActOnUnit(GridUnit* target)
{
    pravix::Ref<GridUnit> aimed = target;
    selectedAction = 0;
    ActionScriptBase* action = (*actions)[selectedAction];
    action->OnSelected();
    co_yield StartCoroutine(action->MakePerformRoutine(aimed->cellX, aimed->cellY).Get());
}
} // namespace Game
