#include "managed/game/effects/DamageOverTimeEffect.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/ArmourBreakEffect.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(DamageOverTimeEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine DamageOverTimeEffect::ShowRoutine()
{
    co_yield EffectShow::Wait(0.2f);
    visual = EffectShow::AtModel(ArmourBreakEffect::VisualName(), unit, -0.01f, 0.02f);
}

void DamageOverTimeEffect::Start()
{
    UnitEffectBase::Start();
    leaveTurnFlags = true;
    if (unit == nullptr)
    {
        TessalyEngine::Object::Destroy(this);
        return;
    }
    unit = GetComponent<GridUnit>();
    StartCoroutine(ShowRoutine().Get());
}

pravix::Routine DamageOverTimeEffect::TurnRoutine()
{
    ActionPayload* payload = pravix::NewObject<ActionPayload>(damagePerTurn, nullptr, false, nullptr);
    co_yield StartCoroutine(unit->GetInfo()->Run(payload, true, true, true).Get());
}

pravix::Routine DamageOverTimeEffect::EndRoutine()
{
    EffectShow::Remove(visual);
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
