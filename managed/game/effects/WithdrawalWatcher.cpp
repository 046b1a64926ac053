#include "managed/game/effects/WithdrawalWatcher.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/EffectHelper.h"
#include "managed/game/services/EventReactionTable.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(WithdrawalWatcher, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
// The unit whose turn it is lets its turn go on or finishes it; nothing while no unit's turn runs.
void FinishActiveTurn(GameStateHub* hub, bool control)
{
    GridUnit* active = hub->GetActiveUnit();
    if (!TessalyEngine::Object::IsAlive(active))
        return;
    if (control)
        active->ClearTargetCells();
    hub->StartCoroutine(active->MakeFinishRoutine(control).Get());
}
} // namespace

void WithdrawalWatcher::Awake()
{
    resolver = GetComponent<ActionResolver>();
    unit = GetComponent<GridUnit>();
    delay = TessalyEngine::Random::Range(0.91f, 0.99f);
}

void WithdrawalWatcher::Start()
{
    StartCoroutine(WatchRoutine().Get());
}

pravix::Routine WithdrawalWatcher::WatchRoutine()
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(delay);
    if (!TessalyEngine::Object::IsAlive(resolver) || resolver->health > 0)
    {
        StartCoroutine(WatchRoutine().Get());
        co_return;
    }
    GameStateHub* hub = GameStateHub::Instance();
    // A battle without spare units yet has none.
    if (hub->spareUnits.Get() == nullptr)
        hub->spareUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    if (hub->spareUnits->Count() >= GameContentLists::Instance()->markedUnits->Count() - 1)
    {
        TessalyEngine::Object::Destroy(this);
        co_return;
    }
    co_yield StartCoroutine(WithdrawRoutine().Get());
}

pravix::Routine WithdrawalWatcher::WithdrawRoutine()
{
    GameStateHub* hub = GameStateHub::Instance();
    hub->spareUnits->Add(unit);
    FinishActiveTurn(hub, false);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(
        EventReactionTable::Trigger(kExitReactionId, GetTransform()));
    FinishActiveTurn(hub, false);
    if (GridUnit* active = hub->GetActiveUnit())
        active->ClearTargetCells();
    GridCell* cell = GridBoard::Instance()->cells->Get(TessalyEngine::Vector2(unit->cellX, unit->cellY));
    const TessalyEngine::Vector3 at = cell->GetTransform()->GetPosition();
    EffectSpawner::Instance()
        ->SpawnFrameSequence(ExitSprite(), kExitFrames, unit->view->GetTopDepth() + 1, unit->body->GetParent(), false,
                             10, KitePivot::kBottom, at.x, at.y - 0.01f, at.z, 0)
        ->AddComponent<EffectHelper>();
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.2f);

    pravix::Ref<GridUnit> leaving = unit;
    leaving->SetCellKind(GridCell::kFree);
    leaving->SetCellOccupant(nullptr);
    // Its reactions still running stop with it and give their raises back.
    leaving->GetGameObject()->SetActive(false);
    // The turn stays with the unit whose turn it is: a leaver before it in the turn order moves the index back.
    const int32_t index = hub->units->IndexOf(leaving);
    if (index >= 0)
    {
        hub->units->RemoveAt(index);
        if (index < hub->activeIndex)
            hub->activeIndex--;
    }
    GameContentLists::Instance()->markedUnits->RemoveAll([&](GridUnit* other) { return other == leaving.Get(); });
    FinishActiveTurn(hub, true);
    TessalyEngine::Object::Destroy(leaving->GetGameObject());
}
} // namespace Game
