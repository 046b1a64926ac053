#include "managed/game/effects/LinkedSealCEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(LinkedSealCEffect, Game::UnitEffectBase) {}
