#include "managed/game/effects/CharmEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/EffectThreat.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(CharmEffect, Game::UnitEffectBase) {}

namespace Game
{
// Gives the attacked unit its counter chance back however the attack ends.
struct CharmCounterRestore
{
    pravix::Ref<GridUnit> unit;
    float chance;
    ~CharmCounterRestore()
    {
        if (TessalyEngine::Object::IsAlive(unit))
            unit->rateB = chance;
    }
};

pravix::Routine CharmEffect::ActRoutine()
{
    unit->SetGroup(1);
    co_yield unit->StartCoroutine(unit->MakeValueRoutine(0).Get());
    co_yield unit->StartCoroutine(unit->MakeFinishRoutine(true).Get());
    bestCell = TessalyEngine::Vector2(0, 0);
    bestDistance = 2147483648.0f;
    const TessalyEngine::Vector2 own(unit->cellX, unit->cellY);
    for (int32_t i = 0; i < unit->targetCells->Count(); i++)
    {
        const TessalyEngine::Vector2 cell = (*unit->targetCells)[i];
        const float distance = GridBoard::DiagonalDistance(own, cell);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            bestCell = cell;
        }
    }
    unit->SetGroup(0);
    pravix::Ref<GridCell> cell;
    GridBoard* board = GridBoard::Instance();
    attacked = board != nullptr && board->cells->TryGetValue(bestCell, cell) ? cell->GetOccupantUnit() : nullptr;
    if (attacked != nullptr)
    {
        savedCounter = attacked->rateB;
        [[maybe_unused]] CharmCounterRestore restore{attacked, savedCounter};
        attacked->rateB = 0;
        co_yield unit->StartCoroutine(unit->MakeCellCommandRoutine(bestCell).Get());
    }
    unit->SetGroup(1);
    co_yield unit->StartCoroutine(unit->MakeEndTurnRoutine().Get());
}

void CharmEffect::Start()
{
    UnitEffectBase::Start();
    leaveTurnFlags = false;
    tickPhase = 0;
    TessalyEngine::Vector3 at = EffectShow::CellPosition(unit);
    at.y += 0.05f;
    aura = EffectShow::AtPoint(AuraName(), unit, at, EffectShow::Model(unit), true, 10);
    EffectShow::Sound(SoundName(), 0.4f);
}

pravix::Routine CharmEffect::TurnRoutine()
{
    leaveTurnFlags = false;
    if (tickPhase != 1)
    {
        tickPhase = 1;
        unit->SetGroup(0);
        co_return;
    }
    co_yield ActRoutine();
    unit->SetGroup(0);
    AddThreatOfEveryComputerUnit(unit, -kThreat);
    threatTaken += kThreat;
    tickPhase = 0;
}

pravix::Routine CharmEffect::EndRoutine()
{
    leaveTurnFlags = true;
    if (TessalyEngine::Object::IsAlive(unit))
    {
        unit->SetGroup(0);
        AddThreatOfEveryComputerUnit(unit, threatTaken);
    }
    threatTaken = 0;
    EffectShow::Remove(aura);
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
