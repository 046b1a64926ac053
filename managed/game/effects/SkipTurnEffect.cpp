#include "managed/game/effects/SkipTurnEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(SkipTurnEffect, Game::UnitEffectBase) {}

namespace Game
{
void SkipTurnEffect::Start()
{
    UnitEffectBase::Start();
    leaveTurnFlags = false;
}

pravix::Routine SkipTurnEffect::EndRoutine()
{
    leaveTurnFlags = true;
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
