#include "managed/game/actions/RallyFormationAction.h"

#include <optional>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(RallyFormationAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
} // namespace

pravix::Routine RallyFormationAction::MakePerformRoutine(StrikeRecord* strikeArgument)
{
    pravix::Ref<StrikeRecord> strike = strikeArgument;
    charge = 0;
    targetCell = strike->cell;
    BattleRecord::ActionUsed(this, strike, false);
    // The marks go, but the rally walks onto the cells they marked, so the set is kept.
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<CellList> marked = pravix::NewObject<CellList>();
    for (int32_t i = 0; i < unit->targetCells->Count(); i++)
        marked->Add((*unit->targetCells)[i]);
    unit->ClearTargetCells();
    unit->targetCells = marked;
    StopCoroutine(NamedRoutine());
    co_yield StartCoroutine(MakeActionRoutine(strike).Get());
}

TessalyEngine::Coroutine* RallyFormationAction::StartNamedRoutine()
{
    return StartCoroutine(NamedRoutine());
}

pravix::Routine RallyFormationAction::MakeIdleRoutine()
{
    co_return;
}

pravix::Routine RallyFormationAction::MakeActionRoutine(StrikeRecord*)
{
    // Every unit of the battle, whatever its side (the hub's CopyUnits is the party only).
    pravix::Ref<UnitList> all = GameStateHub::Instance()->units;
    linkedUnits = pravix::NewObject<UnitList>();
    for (int32_t i = 0; i < all->Count(); i++)
        linkedUnits->Add((*all)[i]);
    co_yield StartCoroutine(MakeMoveUnitsToTargetsRoutine().Get());
    pravix::Ref<UnitList> rallied = linkedUnits;
    for (int32_t i = 0; i < rallied->Count(); i++)
        GridUnit::FaceTowardCell((*rallied)[i], targetCell.x, targetCell.y);
    for (int32_t i = 0; i < rallied->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*rallied)[i];
        StartCoroutine(pravix::Ref<SpriteView>(unit->view)->MakeEffectRoutine(RallyAnimation(), false, 10, true).Get());
    }
    co_yield Steps::WaitForNamedFrame(this, RallyFrame());
    for (int32_t i = 0; i < rallied->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*rallied)[i];
        const Vector3 model = unit->body->GetPosition();
        EffectSpawner::Instance()->SpawnSpriteEffect(RallyEffect(), unit->view->GetTopDepth() + 1,
                                                     unit->GetTransform()->GetParent(), false, 10, KitePivot::kCenter,
                                                     nullptr, model.x, model.y + 0.02f, 0, 0, true);
        TimedEffectQ* effect = unit->GetGameObject()->AddComponent<TimedEffectQ>();
        effect->turnsLeft = kEffectTurns;
        effect->factor = kEffectFactor;
    }
}
} // namespace Game
