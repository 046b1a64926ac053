#include "managed/game/effects/PlainDefenceBoostEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PlainDefenceBoostEffect, Game::UnitEffectBase) {}
