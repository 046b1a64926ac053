#include "managed/game/effects/LinkedSealBEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(LinkedSealBEffect, Game::UnitEffectBase) {}
