#include "managed/engine/GameObject.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
// Clears both counter flags however the counter ends (a named type: a coroutine frame may not hold one of
// an unnamed namespace).
struct GridUnitCounterFlags
{
    GridUnit* unit;
    pravix::Ref<GridUnit> target;
    ~GridUnitCounterFlags()
    {
        if (TessalyEngine::Object::IsAlive(target))
            target->countered = false;
        if (TessalyEngine::Object::IsAlive(unit))
            unit->countering = false;
    }
};

pravix::Routine GridUnit::MakeCounterRoutine(GridUnit* targetArgument)
{
    GridUnitCounterFlags flags{this, targetArgument};
    pravix::Ref<GridUnit> target = targetArgument;
    if (GetGroup() != 0 && counterAction == -1)
        co_return;
    ActionResolver* own = GetInfo();
    if (!TraitsAllowCounter() || own->immovable || !GetGameObject()->GetActiveSelf() || own->health <= 0)
        co_return;
    selectedAction = GetGroup() != 0 ? counterAction : 0;
    ActionScriptBase* action = GetSelectedAction();
    const TessalyEngine::Vector2 from(cellX, cellY);
    const TessalyEngine::Vector2 to(target->cellX, target->cellY);
    if (GridBoard::DiagonalDistance(from, to) > action->range)
        co_return;
    target->countered = true;
    countering = true;
    GameAudio::Instance()->Play(CounterSound(), false, false, false, 0.5f, 1.0f, 0);
    EffectSpawner::Instance()->SpawnAtTarget(CounterEffect(), EffectAnchor::kHigh, this, false, 10, KitePivot::kCenter,
                                             nullptr, 0);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kCounterPause);
    action->OnSelected();
    co_yield action->StartCoroutine(action->MakePerformRoutine(pravix::NewObject<StrikeRecord>(to)).Get());
}
} // namespace Game
