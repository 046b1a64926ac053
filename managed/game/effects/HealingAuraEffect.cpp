#include "managed/game/effects/HealingAuraEffect.h"

#include "Platform/Pravix/List.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectHeal.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/RegenerateAndReviveEffect.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(HealingAuraEffect, Game::UnitEffectBase) {}

namespace Game
{
void HealingAuraEffect::Start()
{
    UnitEffectBase::Start();
    aura = EffectShow::OnCell(RegenerateAndReviveEffect::SpriteName(), unit, true);
}

pravix::Routine HealingAuraEffect::TurnRoutine()
{
    pravix::List<pravix::Ref<GridUnit>>* allies = GameStateHub::Instance()->FindSameSideAround(unit, 1);
    for (int32_t i = 0; i < allies->Count(); i++)
        co_yield MakeFractionHealRoutine(unit, (*allies)[i], factor);
    co_yield EffectShow::Wait(0.2f);
}

pravix::Routine HealingAuraEffect::EndRoutine()
{
    EffectShow::Remove(aura);
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
