#include "managed/game/effects/EvasionBoostEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(EvasionBoostEffect, Game::UnitEffectBase) {}
