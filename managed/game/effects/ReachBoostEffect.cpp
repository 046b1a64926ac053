#include "managed/game/effects/ReachBoostEffect.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ReachBoostEffect, Game::UnitEffectBase) {}

namespace Game
{
void ReachBoostEffect::Start()
{
    UnitEffectBase::Start();
    attackChange.Apply(unit, 1.0f + factor);
    reached = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    for (int32_t i = 0; i < unit->actions->Count(); i++)
    {
        ActionScriptBase* action = (*unit->actions)[i];
        action->range += kReach;
        reached->Add(action);
    }
}

pravix::Routine ReachBoostEffect::EndRoutine()
{
    attackChange.Undo(unit);
    for (int32_t i = 0; reached != nullptr && i < reached->Count(); i++)
        if (TessalyEngine::Object::IsAlive((*reached)[i]))
            (*reached)[i]->range -= kReach;
    reached = nullptr;
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
