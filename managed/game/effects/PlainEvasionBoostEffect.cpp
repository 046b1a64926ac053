#include "managed/game/effects/PlainEvasionBoostEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PlainEvasionBoostEffect, Game::UnitEffectBase) {}
