#include "managed/game/effects/VulnerableEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(VulnerableEffect, Game::UnitEffectBase)
{
    c.Field("factor", &Game::VulnerableEffect::factor);
}
