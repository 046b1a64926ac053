#include "managed/game/effects/LinkedSealAEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(LinkedSealAEffect, Game::UnitEffectBase) {}
