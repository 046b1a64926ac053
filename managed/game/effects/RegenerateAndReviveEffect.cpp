#include "managed/game/effects/RegenerateAndReviveEffect.h"

#include <optional>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectHeal.h"
#include "managed/game/effects/EffectRoles.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(RegenerateAndReviveEffect, Game::UnitEffectBase) {}

namespace Game
{
void RegenerateAndReviveEffect::ReturnToBoard(GridUnit* revived)
{
    GridBoard* board = GridBoard::Instance();
    const TessalyEngine::Vector2 own(revived->cellX, revived->cellY);
    pravix::Ref<GridCell> cell;
    if (board != nullptr && board->cells->TryGetValue(own, cell) && cell->occupant != nullptr &&
        cell->occupant != revived->GetGameObject())
    {
        std::optional<TessalyEngine::Vector2> free = board->NearestFreeCell(own);
        if (!free)
            return;
        revived->cellX = free->x;
        revived->cellY = free->y;
        board->cells->TryGetValue(*free, cell);
        revived->GetTransform()->SetPosition(cell->GetTransform()->GetPosition());
    }
    revived->SetCellKind(GridCell::kOccupied);
    revived->SetCellOccupant(revived);
}

pravix::Routine RegenerateAndReviveEffect::EndEffectsOf(GridUnit* revivedArgument)
{
    pravix::Ref<GridUnit> revived = revivedArgument;
    auto* effects = pravix::NewObject<pravix::List<pravix::Ref<UnitEffectBase>>>();
    revived->GetInfo()->CollectComponentsInChildren<UnitEffectBase>(effects);
    for (int32_t i = 0; i < effects->Count(); i++)
    {
        pravix::Ref<UnitEffectBase> effect = (*effects)[i];
        if (!TessalyEngine::Object::IsAlive(effect))
            continue;
        const bool skipsTurns = pravix::As<EffectRoles::TurnSkipper>(effect.Get()) != nullptr;
        co_yield StartCoroutine(effect->EndRoutine().Get());
        if (skipsTurns)
        {
            revived->acted = false;
            revived->moved = false;
            revived->done = false;
        }
    }
}

void RegenerateAndReviveEffect::Start()
{
    UnitEffectBase::Start();
    EffectShow::OnCell(SpriteName(), unit, false);
}

pravix::Routine RegenerateAndReviveEffect::TurnRoutine()
{
    EffectShow::OnCell(SpriteName(), unit, false);
    co_yield MakeFractionHealRoutine(unit, unit, factor);
    pravix::List<pravix::Ref<GridUnit>>* party = GameStateHub::Instance()->CopyUnits();
    for (int32_t i = 0; i < party->Count(); i++)
    {
        pravix::Ref<GridUnit> fallen = (*party)[i];
        if (!TessalyEngine::Object::IsAlive(fallen) || fallen->GetInfo()->health > 0)
            continue;
        co_yield MakeFractionHealRoutine(unit, fallen, kReviveShare);
        ReturnToBoard(fallen);
        co_yield EndEffectsOf(fallen);
        break;
    }
    co_yield EffectShow::Wait(0.2f);
}
} // namespace Game
