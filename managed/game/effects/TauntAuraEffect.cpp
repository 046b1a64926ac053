#include "managed/game/effects/TauntAuraEffect.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(TauntAuraEffect, Game::UnitEffectBase) {}

namespace Game
{
void TauntAuraEffect::LetGo()
{
    for (int32_t i = 0; raised != nullptr && i < raised->Count(); i++)
        (*raised)[i]->weight -= kThreat;
    raised = pravix::NewObject<pravix::List<pravix::Ref<ThreatEntry>>>();
}

pravix::Routine TauntAuraEffect::TurnRoutine()
{
    if (tickPhase != 1)
    {
        LetGo();
        tickPhase = 1;
        co_return;
    }
    LetGo();
    taunted = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    GameStateHub* hub = GameStateHub::Instance();
    pravix::List<pravix::Ref<GridUnit>>* party = hub->CopyUnits();
    pravix::List<pravix::Ref<GridUnit>>* computers = hub->ListActiveSideOneUnits();
    const TessalyEngine::Vector2 centre(unit->cellX, unit->cellY);
    for (int32_t i = 0; i < party->Count(); i++)
    {
        GridUnit* near = (*party)[i];
        if (GridBoard::DiagonalDistance(centre, TessalyEngine::Vector2(near->cellX, near->cellY)) > factor)
            continue;
        taunted->Add(near);
        for (int32_t j = 0; j < computers->Count(); j++)
        {
            UnitAI* ai = (*computers)[j]->GetComponent<UnitAI>();
            ThreatEntry* entry = ai != nullptr ? ai->FindThreatEntry(near) : nullptr;
            if (entry == nullptr)
                continue;
            entry->weight += kThreat;
            raised->Add(entry);
        }
    }
    tickPhase = 0;
}

pravix::Routine TauntAuraEffect::EndRoutine()
{
    LetGo();
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
