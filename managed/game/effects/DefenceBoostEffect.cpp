#include "managed/game/effects/DefenceBoostEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(DefenceBoostEffect, Game::UnitEffectBase) {}
