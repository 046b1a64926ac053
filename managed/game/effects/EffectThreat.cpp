#include "managed/game/effects/EffectThreat.h"

#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
void AddThreatOfEveryComputerUnit(GridUnit* unit, float amount)
{
    pravix::List<pravix::Ref<GridUnit>>* computers = GameStateHub::Instance()->ListActiveSideOneUnits();
    for (int32_t i = 0; i < computers->Count(); i++)
    {
        UnitAI* ai = (*computers)[i]->GetComponent<UnitAI>();
        ThreatEntry* entry = ai != nullptr ? ai->FindThreatEntry(unit) : nullptr;
        if (entry != nullptr)
            entry->weight += amount;
    }
}
} // namespace Game
