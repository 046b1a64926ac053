#include "managed/game/actions/GatherFormationAction.h"

#include <cstdint>

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(GatherFormationAction, Game::ActionScriptBase) {}

namespace Game
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

pravix::Routine GatherFormationAction::MakeActionRoutine(StrikeRecord*)
{
    linkedUnits = GameStateHub::Instance()->CopyUnits();
    co_yield StartCoroutine(MakeMoveUnitsToTargetsRoutine().Get());
    for (int32_t i = 0; i < linkedUnits->Count(); i++)
        GridUnit::FaceTowardCell((*linkedUnits)[i], targetCell.x, targetCell.y);
    for (int32_t i = 0; i < linkedUnits->Count(); i++)
    {
        GridUnit* unit = (*linkedUnits)[i];
        StartCoroutine(
            unit->view->MakeEffectRoutine(GatherAnimation(), false, ActionSteps::kFramesPerSecond, true).Get());
    }
    co_yield ActionSteps::WaitForNamedFrame(this, GatherFrame());
    pravix::Ref<GridUnit> acting = owner;
    pravix::Ref<CellList> keys = acting->targetCells;
    for (int32_t i = 0; i < keys->Count(); i++)
    {
        GridCell* cell = GridBoard::Instance()->cells->Get((*keys)[i]);
        GridUnit* occupant = cell->GetOccupantUnit();
        const Vector3 at = cell->GetTransform()->GetPosition();
        EffectSpawner::Instance()->SpawnSpriteEffect(
            ActionResolver::HurtName(), occupant != nullptr ? ActionResolver::GetUnitDepth(occupant) + 1 : 0,
            acting->GetTransform()->GetParent(), false, ActionSteps::kFramesPerSecond, KitePivot::kCenter, nullptr,
            at.x, at.y + 0.02f, 0, 0, true);
    }
}

pravix::Routine GatherFormationAction::MakePerformRoutine(StrikeRecord* strikeArgument)
{
    pravix::Ref<StrikeRecord> strike = strikeArgument;
    charge = 0;
    targetCell = strike->cell;
    BattleRecord::ActionUsed(this, strike, false);
    co_yield StartCoroutine(MakeActionRoutine(strike).Get());
    pravix::Ref<GridUnit>(owner)->ClearTargetCells();
}
} // namespace Game
