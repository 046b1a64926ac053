#include "managed/game/effects/PermanentMarkerJEffect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PermanentMarkerJEffect, Game::UnitEffectBase) {}
