#include "managed/game/effects/FlatDefenceEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(FlatDefenceEffect, Game::UnitEffectBase) {}

namespace Game
{
void FlatDefenceEffect::Start()
{
    UnitEffectBase::Start();
    unit->GetInfo()->defence += amount;
}

pravix::Routine FlatDefenceEffect::EndRoutine()
{
    unit->GetInfo()->defence -= amount;
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
