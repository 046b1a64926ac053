#include "managed/game/effects/HealingPulseEffect.h"

#include "Platform/Pravix/List.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectHeal.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/RegenerateAndReviveEffect.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(HealingPulseEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine HealingPulseEffect::TurnRoutine()
{
    EffectShow::OnCell(RegenerateAndReviveEffect::SpriteName(), unit, false);
    pravix::List<pravix::Ref<GridUnit>>* allies = GameStateHub::Instance()->FindSameSideAround(unit, 2);
    for (int32_t i = 0; i < allies->Count(); i++)
        co_yield MakeFractionHealRoutine(unit, (*allies)[i], factor);
    co_yield EffectShow::Wait(0.2f);
}
} // namespace Game
