#include "Platform/Pravix/Heap.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
pravix::Routine GridUnit::ActOnUnit(GridUnit* target)
{
    pravix::Ref<GridUnit> aimed = target;
    selectedAction = 0;
    ActionScriptBase* action = (*actions)[selectedAction];
    action->OnSelected();
    auto* strike = pravix::NewObject<StrikeRecord>(TessalyEngine::Vector2(aimed->cellX, aimed->cellY));
    co_yield StartCoroutine(action->MakePerformRoutine(strike).Get());
}
} // namespace Game
