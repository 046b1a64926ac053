#include "managed/game/effects/DamageOverTimeLightEffect.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/ArmourBreakEffect.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(DamageOverTimeLightEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine DamageOverTimeLightEffect::ShowRoutine()
{
    co_yield EffectShow::Wait(0.2f);
    EffectShow::AtModel(ArmourBreakEffect::VisualName(), unit, -0.01f, 0.02f);
}

void DamageOverTimeLightEffect::Start()
{
    UnitEffectBase::Start();
    StartCoroutine(ShowRoutine().Get());
}

pravix::Routine DamageOverTimeLightEffect::TurnRoutine()
{
    ActionPayload* payload = pravix::NewObject<ActionPayload>(damagePerTurn, nullptr, false, nullptr);
    co_yield StartCoroutine(unit->GetInfo()->Run(payload, true, true, true).Get());
}
} // namespace Game
