#include "managed/game/effects/LinkedSealDEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(LinkedSealDEffect, Game::UnitEffectBase) {}
