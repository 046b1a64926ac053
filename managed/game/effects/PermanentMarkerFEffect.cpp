#include "managed/game/effects/PermanentMarkerFEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PermanentMarkerFEffect, Game::UnitEffectBase) {}
