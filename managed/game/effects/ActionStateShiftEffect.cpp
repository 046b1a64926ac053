#include "managed/game/effects/ActionStateShiftEffect.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ActionStateShiftEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine ActionStateShiftEffect::ShowRoutine()
{
    co_yield EffectShow::Wait(0.1f);
    EffectShow::AtModel(EmpowerEffect::VisualName(), unit, -0.01f, 0.07f);
    EffectShow::Sound(EmpowerEffect::SoundName(), 0.4f);
}

void ActionStateShiftEffect::Start()
{
    UnitEffectBase::Start();
    savedStates = pravix::NewObject<pravix::List<int32_t>>();
    for (int32_t i = 0; i < unit->actions->Count(); i++)
    {
        ActionScriptBase* action = (*unit->actions)[i];
        savedStates->Add(action->actionState);
        if (action->actionState == 7)
            action->actionState = 0;
        else if (action->actionState == 9)
            action->actionState = 2;
    }
    StartCoroutine(ShowRoutine().Get());
}

pravix::Routine ActionStateShiftEffect::EndRoutine()
{
    if (savedStates != nullptr)
        for (int32_t i = 0; i < savedStates->Count() && i < unit->actions->Count(); i++)
            (*unit->actions)[i]->actionState = (*savedStates)[i];
    savedStates = nullptr;
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
